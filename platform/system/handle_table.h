// Hands out handles for objects and checks them when they come back.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace platform {

// No number is given out twice, by any table, so a stale handle or one of another kind finds nothing.
inline std::uintptr_t next_handle_number()
{
    static std::atomic<std::uintptr_t> next = 0x100;
    return next++;
}

// Owns its objects. It takes no lock; a table that several threads use is guarded by its owner.
template<typename Handle, typename Object>
class HandleTable {
public:
    Handle add(std::unique_ptr<Object> object)
    {
        const auto handle = reinterpret_cast<Handle>(next_handle_number());
        objects.emplace(handle, std::move(object));
        return handle;
    }

    Object* find(Handle handle) const
    {
        const auto entry = objects.find(handle);
        return entry == objects.end() ? nullptr : entry->second.get();
    }

    // Null when the handle is not one of this table's.
    std::unique_ptr<Object> take(Handle handle)
    {
        auto entry = objects.extract(handle);
        return entry ? std::move(entry.mapped()) : nullptr;
    }

private:
    std::unordered_map<Handle, std::unique_ptr<Object>> objects;
};

}

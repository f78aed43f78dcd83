// Shared ownership of an object, with a count that may be changed from any thread.
#pragma once

#include "core/atomic.h"

#include <memory>
#include <utility>

namespace tarvesk {

template<typename T>
class CountedPointer {
public:
    CountedPointer() = default;

    explicit CountedPointer(std::unique_ptr<T> owned)
        : count(new int(1))
        , object(owned.release())
    {
    }

    CountedPointer(const CountedPointer& other)
        : count(other.count)
        , object(other.object)
    {
        if (count)
            atomic_increment(count);
    }

    CountedPointer(CountedPointer&& other) noexcept
        : count(std::exchange(other.count, nullptr))
        , object(std::exchange(other.object, nullptr))
    {
    }

    CountedPointer& operator=(CountedPointer other) noexcept
    {
        std::swap(count, other.count);
        std::swap(object, other.object);
        return *this;
    }

    ~CountedPointer()
    {
        if (!count || atomic_decrement(count) != 0)
            return;
        delete object;
        delete count;
    }

    void reset(std::unique_ptr<T> owned) { *this = CountedPointer(std::move(owned)); }

    T* get() const { return object; }
    T* operator->() const { return object; }
    T& operator*() const { return *object; }

    bool is_shared() const { return count && atomic_read(count) != 1; }

    bool operator==(const CountedPointer& other) const { return object == other.object; }

private:
    int* count = nullptr;
    T* object = nullptr;
};

}

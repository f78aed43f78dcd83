/*
 * Offers the registry calls on top of the shared registry file. A key handle stands for nothing
 * but the full path of its key, and the root keys have fixed handles that need no opening. Most
 * calls go through with_key, which takes the lock, joins the handle's path with the sub key and
 * hands the result to the caller's work. Reads look at the current tree, while changes go through
 * RegistryFile::update, so that they start from the latest stored state.
 */
#include "platform/registry.h"

#include "system/handle_table.h"
#include "system/immortal.h"
#include "system/names.h"
#include "system/registry_file.h"

#include <algorithm>
#include <mutex>

using namespace platform;

namespace {

constexpr DWORD CREATED_NEW_KEY = 1;
constexpr DWORD OPENED_EXISTING_KEY = 2;

// In the order of their handles.
constexpr std::u16string_view ROOT_NAMES[] = { u"HKEY_CLASSES_ROOT", u"HKEY_CURRENT_USER",
    u"HKEY_LOCAL_MACHINE", u"HKEY_USERS" };
constexpr std::uintptr_t FIRST_ROOT = 0x80000000;

std::optional<std::u16string_view> root_name(HKEY key)
{
    // A key below FIRST_ROOT wraps round to a huge index, so the one comparison rejects both
    // sides. 0x80000001 gives index 1, HKEY_CURRENT_USER.
    const std::uintptr_t index = reinterpret_cast<std::uintptr_t>(key) - FIRST_ROOT;
    return index < std::size(ROOT_NAMES) ? std::optional(ROOT_NAMES[index]) : std::nullopt;
}

struct Registry {
    std::mutex lock;
    RegistryFile file;
    HandleTable<HKEY, std::u16string> open_paths;

    // The view may point into the table of open paths, so it holds only while the lock is kept and
    // the handle stays open. Opened handles are looked up before the roots.
    std::optional<std::u16string_view> path_of(HKEY key) const
    {
        const std::u16string* path = open_paths.find(key);
        return path ? *path : root_name(key);
    }

    // Each opening gets a path of its own, so closing one handle leaves others to the same key
    // usable.
    HKEY open(const std::u16string& path) { return open_paths.add(std::make_unique<std::u16string>(path)); }

    // Any failure to lock, read or store the file comes out as ERROR_ACCESS_DENIED.
    LONG update(const std::function<void(RegistryTree&)>& change)
    {
        return file.update(change) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
    }
};

// Runs `work` under the registry's lock, with the full path of the sub key.
template<typename Work>
LONG with_key(HKEY parent, LPCWSTR sub_key, Work work)
{
    // The mutex is not recursive, so `work` must not call any of the Reg functions.
    auto& registry = immortal<Registry>();
    const std::lock_guard guard(registry.lock);
    const auto parent_path = registry.path_of(parent);
    if (!parent_path)
        return ERROR_INVALID_HANDLE;
    std::u16string path(*parent_path);
    // Empty pieces are dropped, so doubled, leading and trailing backslashes make no difference. A
    // null sub key leaves the parent's own path.
    for (const std::u16string_view name : split(name_view(sub_key), u"\\"))
        (path += RegistryTree::SEPARATOR) += name;
    return work(registry, path);
}

}

LONG RegCreateKeyEx(
    HKEY parent, LPCWSTR sub_key, DWORD, LPWSTR, DWORD, DWORD, void*, HKEY* key, DWORD* disposition)
{
    *key = nullptr;
    return with_key(parent, sub_key, [&](Registry& registry, const std::u16string& path) {
        const bool exists = registry.file.read().has_key(path);
        // The file is updated only for a key that is missing; add_key brings in missing parents
        // too.
        if (!exists && !registry.file.update([&](RegistryTree& tree) { tree.add_key(path); }))
            return ERROR_ACCESS_DENIED;
        if (disposition)
            *disposition = exists ? OPENED_EXISTING_KEY : CREATED_NEW_KEY;
        *key = registry.open(path);
        return ERROR_SUCCESS;
    });
}

LONG RegOpenKeyEx(HKEY parent, LPCWSTR sub_key, DWORD, DWORD, HKEY* key)
{
    *key = nullptr;
    return with_key(parent, sub_key, [&](Registry& registry, const std::u16string& path) {
        // A root passes even if the file has no entry for it, so it can be opened with a null sub
        // key and then gets an ordinary handle as well.
        if (!registry.file.read().has_key(path))
            return ERROR_FILE_NOT_FOUND;
        *key = registry.open(path);
        return ERROR_SUCCESS;
    });
}

LONG RegCloseKey(HKEY key)
{
    auto& registry = immortal<Registry>();
    const std::lock_guard guard(registry.lock);
    // A root handle has nothing to give back, yet closing it succeeds.
    return registry.open_paths.take(key) || root_name(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegDeleteKey(HKEY parent, LPCWSTR sub_key)
{
    // A null sub key, or one of backslashes alone, would name the parent itself, and with it
    // everything below a root.
    if (split(name_view(sub_key), u"\\").empty())
        return ERROR_INVALID_PARAMETER;
    return with_key(parent, sub_key, [](Registry& registry, const std::u16string& path) {
        if (!registry.file.read().has_key(path))
            return ERROR_FILE_NOT_FOUND;
        // All keys below it go too.
        return registry.update([&](RegistryTree& tree) { tree.remove_key(path); });
    });
}

// On entry `length` is the buffer's room with the terminator; on return it is the name's full
// length without it. For "Fonts", 6 is enough, while 5 yields "Font", ERROR_MORE_DATA and a length
// of 5. Indexes follow the current tree, so adding or deleting keys between calls shifts them.
LONG RegEnumKeyEx(HKEY key, DWORD index, LPWSTR name, DWORD* length, DWORD*, LPWSTR, DWORD*, void*)
{
    return with_key(key, nullptr, [&](Registry& registry, const std::u16string& path) {
        const auto found = registry.file.read().sub_key_name(path, index);
        if (!found)
            return ERROR_NO_MORE_ITEMS;
        const bool fits = copy_name(*found, name, *length);
        *length = static_cast<DWORD>(found->size());
        return fits ? ERROR_SUCCESS : ERROR_MORE_DATA;
    });
}

LONG RegQueryValueEx(HKEY key, LPCWSTR name, DWORD*, DWORD* type, BYTE* data, DWORD* size)
{
    // Without a size there is no telling how much `data` can hold. Null `data` with a size only
    // asks for the size.
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    return with_key(key, nullptr, [&](Registry& registry, const std::u16string& path) {
        // Points into the tree that read() returned, so it must be used before the file is read
        // again, and under the lock.
        const RegistryValue* value = registry.file.read().find_value(path, name_view(name));
        if (!value)
            return ERROR_FILE_NOT_FOUND;
        // Has to be decided before *size is overwritten. With 4 bytes of room for a value of 8,
        // the caller gets ERROR_MORE_DATA, the type and a size of 8, and `data` stays untouched.
        const bool too_small = data && *size < value->bytes.size();
        if (type)
            *type = value->type;
        if (size)
            *size = static_cast<DWORD>(value->bytes.size());
        if (too_small)
            return ERROR_MORE_DATA;
        if (data)
            std::copy(value->bytes.begin(), value->bytes.end(), data);
        return ERROR_SUCCESS;
    });
}

LONG RegSetValueEx(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    // Null data with size 0 is allowed and stores a value without bytes.
    if (!data && size > 0)
        return ERROR_INVALID_PARAMETER;
    return with_key(key, nullptr, [&](Registry& registry, const std::u16string& path) {
        return registry.update([&](RegistryTree& tree) {
            // Replaces the type and all bytes of a value already there. A null name is the value
            // with the empty name.
            tree.set_value(path, { std::u16string(name_view(name)), type, { data, data + size } });
        });
    });
}

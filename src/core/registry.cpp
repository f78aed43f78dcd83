#include "core/registry.h"

#include "core/unique_handle.h"

#include <algorithm>

namespace tarvesk {

namespace {

using RegistryKey = UniqueHandle<HKEY, RegCloseKey>;

RegistryKey open_key(std::u16string_view path, DWORD access)
{
    HKEY root = nullptr;
    const std::u16string sub_key = split_registry_path(path, root);
    HKEY key = nullptr;
    if (!root
        || RegCreateKeyEx(root, sub_key.c_str(), 0, nullptr, 0, access, nullptr, &key, nullptr)
            != ERROR_SUCCESS)
        return nullptr;
    return RegistryKey(key);
}

// What a query into one byte tells about a value.
struct Probe {
    LONG status = ERROR_INVALID_HANDLE;
    DWORD type = 0;
    DWORD size = 1;

    bool found(DWORD wanted_type) const { return status == ERROR_MORE_DATA && type == wanted_type; }
};

Probe probe_value(const RegistryKey& key, const char16_t* name)
{
    Probe probe;
    BYTE byte = 0;
    if (key)
        probe.status = RegQueryValueEx(key.get(), name, nullptr, &probe.type, &byte, &probe.size);
    return probe;
}

bool read_value(const RegistryKey& key, const char16_t* name, void* data, DWORD size)
{
    return RegQueryValueEx(key.get(), name, nullptr, nullptr, static_cast<BYTE*>(data), &size)
        == ERROR_SUCCESS;
}

bool write_value(std::u16string_view path, const char16_t* name, DWORD type, const void* data, DWORD size)
{
    const RegistryKey key = open_key(path, KEY_ALL_ACCESS);
    return key
        && RegSetValueEx(key.get(), name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}

}

std::u16string split_registry_path(std::u16string_view path, HKEY& root)
{
    const std::pair<std::u16string_view, HKEY> roots[] = {
        { u"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT },
        { u"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE },
        { u"HKEY_USERS", HKEY_USERS },
        { u"HKEY_CURRENT_USER", HKEY_CURRENT_USER },
    };
    for (const auto& [name, key] : roots) {
        if (!path.starts_with(name))
            continue;
        root = key;
        return std::u16string(path.substr(std::min(name.size() + 1, path.size())));
    }
    root = nullptr;
    return {};
}

bool read_registry_string(std::u16string_view path, const char16_t* name, std::u16string& text)
{
    const RegistryKey key = open_key(path, KEY_READ);
    const Probe probe = probe_value(key, name);
    if (probe.status == ERROR_SUCCESS) {
        text.clear();
        return true;
    }
    if (!probe.found(REG_SZ))
        return false;

    std::u16string stored(probe.size / sizeof(char16_t) + 1, u'\0');
    if (!read_value(key, name, stored.data(), probe.size))
        return false;
    text = stored.substr(0, stored.find(u'\0'));
    return true;
}

bool write_registry_string(std::u16string_view path, const char16_t* name, const std::u16string& text)
{
    return write_value(path, name, REG_SZ, text.c_str(), (text.size() + 1) * sizeof(char16_t));
}

bool read_registry_dword(std::u16string_view path, const char16_t* name, DWORD& number)
{
    const RegistryKey key = open_key(path, KEY_READ);
    // By the number's own size, so that a value longer than it says cannot write past the number.
    return probe_value(key, name).found(REG_DWORD) && read_value(key, name, &number, sizeof(number));
}

bool write_registry_dword(std::u16string_view path, const char16_t* name, DWORD number)
{
    return write_value(path, name, REG_DWORD, &number, sizeof(number));
}

bool delete_registry_key(std::u16string_view path)
{
    HKEY root = nullptr;
    const std::u16string sub_key = split_registry_path(path, root);
    return root && RegDeleteKey(root, sub_key.c_str()) == ERROR_SUCCESS;
}

}

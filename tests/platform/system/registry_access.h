// One-line registry access for the tests of this folder. Keys lie below HKEY_CURRENT_USER.
#pragma once

#include "platform/registry.h"

#include <optional>

namespace tarvesk::test {

// Creates the key if it is missing. The first failure is what the caller gets: without a key
// nothing is written, and the error of the creation is returned.
inline LONG set_number(LPCWSTR path, LPCWSTR name, DWORD number)
{
    HKEY key = nullptr;
    LONG result =
        RegCreateKeyEx(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (result == ERROR_SUCCESS)
        result = RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<BYTE*>(&number), sizeof(number));
    RegCloseKey(key);
    return result;
}

inline std::optional<DWORD> get_number(LPCWSTR path, LPCWSTR name)
{
    HKEY key = nullptr;
    DWORD number = 0;
    DWORD size = sizeof(number);
    // The result is not looked at, because without an opened key the query below fails too. A
    // missing key and a missing value thus both end as nullopt.
    RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, &key);
    const LONG result = RegQueryValueEx(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&number), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS ? std::optional(number) : std::nullopt;
}

}

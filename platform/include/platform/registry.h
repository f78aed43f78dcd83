// The device's registry. All processes of a device share it, it stays whole when one of them is
// killed, and reading it is cheap. Key and value names ignore letter case.
#pragma once

#include "platform/errors.h"

using HKEY = struct RegistryKeyHandle*;

inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(std::uintptr_t { 0x80000000 });
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(std::uintptr_t { 0x80000001 });
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(std::uintptr_t { 0x80000002 });
inline const HKEY HKEY_USERS = reinterpret_cast<HKEY>(std::uintptr_t { 0x80000003 });

constexpr DWORD KEY_READ = 0x20019;
constexpr DWORD KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_DWORD = 4;

// Every call answers ERROR_SUCCESS or the error.
PLATFORM_API LONG RegCreateKeyEx(HKEY parent, LPCWSTR sub_key, DWORD reserved, LPWSTR key_class,
    DWORD options, DWORD access, void* security, HKEY* key, DWORD* disposition);
PLATFORM_API LONG RegOpenKeyEx(HKEY parent, LPCWSTR sub_key, DWORD options, DWORD access, HKEY* key);
PLATFORM_API LONG RegCloseKey(HKEY key);

// Deletes the key with everything below it.
PLATFORM_API LONG RegDeleteKey(HKEY parent, LPCWSTR sub_key);

// `length` is the room in `name` on entry and the name's length afterwards, in characters.
PLATFORM_API LONG RegEnumKeyEx(HKEY key, DWORD index, LPWSTR name, DWORD* length, DWORD* reserved,
    LPWSTR key_class, DWORD* class_length, void* last_write);

// With too small a buffer the answer is ERROR_MORE_DATA, and `type` and `size` are still filled in.
PLATFORM_API LONG RegQueryValueEx(
    HKEY key, LPCWSTR name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
PLATFORM_API LONG RegSetValueEx(
    HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);

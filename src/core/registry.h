// Registry values by the full path of their key, such as "HKEY_CURRENT_USER\Software\Orlent". A missing
// key is created, also by a read. A read that fails leaves its output as it was.
#pragma once

#include "platform/registry.h"

#include <string>
#include <string_view>

namespace tarvesk {

// Answers the sub key. For a root that it does not know, that is empty and `root` is null.
std::u16string split_registry_path(std::u16string_view path, HKEY& root);

bool read_registry_string(std::u16string_view path, const char16_t* name, std::u16string& text);
bool write_registry_string(std::u16string_view path, const char16_t* name, const std::u16string& text);
bool read_registry_dword(std::u16string_view path, const char16_t* name, DWORD& number);
bool write_registry_dword(std::u16string_view path, const char16_t* name, DWORD number);
bool delete_registry_key(std::u16string_view path);

}

// What the names of files, registry keys and mutexes have in common.
#pragma once

#include "platform/types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A null name counts as empty.
inline std::u16string_view name_view(LPCWSTR name)
{
    return name ? name : u"";
}

// Names that differ only in letter case fold to the same text.
std::u16string fold_case(std::u16string_view name);

// The non-empty pieces between the separators.
std::vector<std::u16string_view> split(std::u16string_view path, std::u16string_view separators);

// Spells any name in harmless ASCII: a unit that is not a letter, a digit or one of " _-.{}\" becomes
// "%XXXX".
std::string escape(std::u16string_view name);
std::optional<std::u16string> unescape(std::string_view text);

// Upper case, padded with zeros.
std::string to_hex(DWORD number, int digits);

// The whole text has to be the number.
std::optional<DWORD> from_hex(std::string_view text);

// Copies as much as fits beside the terminator, and answers whether that was all.
bool copy_name(std::u16string_view name, LPWSTR buffer, std::size_t capacity);

}

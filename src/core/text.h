// Wide text: making it from values and from bytes, and the common operations on it. Numbers are always
// written with a point, whatever the regional settings.
#pragma once

#include "core/int_pair.h"

#include <string>
#include <string_view>

namespace tarvesk {

struct BoolName {
    bool value;
    std::u16string_view name;
};

// Every name is read; the first one of each value is written.
inline constexpr BoolName BOOL_NAMES[] = {
    { true, u"true" },
    { false, u"false" },
    { true, u"True" },
    { false, u"False" },
    { true, u"TRUE" },
    { false, u"FALSE" },
    { true, u"1" },
    { false, u"0" },
};

// Each appends the value's text and answers the target. A double has six decimals; a pair has one blank
// between its numbers.
std::u16string& append_text(std::u16string& target, std::u16string_view text);
std::u16string& append_text(std::u16string& target, const char16_t* text);
std::u16string& append_text(std::u16string& target, const char* text);
std::u16string& append_text(std::u16string& target, int value);
std::u16string& append_text(std::u16string& target, long value);
std::u16string& append_text(std::u16string& target, double value);
std::u16string& append_text(std::u16string& target, bool value);
std::u16string& append_text(std::u16string& target, IntPair value);

// The texts of all the pieces, one after the other.
template<typename... Pieces>
std::u16string make_text(const Pieces&... pieces)
{
    std::u16string text;
    (append_text(text, pieces), ...);
    return text;
}

// One code unit for each byte, by sign extension: 0xE9 becomes U+FFE9. No code page is applied.
bool widen(std::string_view bytes, std::u16string& out);
void widen_range(std::u16string& out, const char* begin, const char* end);

// Converts to the ANSI code page. The output has one byte for each code unit, padded with zeros; on
// failure it is left as it was.
bool narrow(std::u16string_view text, std::string& out);
bool narrow_range(std::string& out, const char16_t* begin, const char16_t* end);

std::u16string to_lower(std::u16string text);
std::u16string to_upper(std::u16string text);

bool starts_with(std::u16string_view text, std::u16string_view prefix);

// These two leave their outputs alone when they answer false.
bool strip_prefix(std::u16string_view text, std::u16string_view prefix, std::u16string& rest);
bool split_at(
    std::u16string_view text, std::u16string_view separator, std::u16string& before, std::u16string& after);

// The inserted text is searched again together with what follows it, unless it holds `what` itself.
std::u16string replace_all(std::u16string text, std::u16string_view what, std::u16string_view with);

}

// Reading values from wide text. A range parser answers the position after the value, or null.
#pragma once

#include "core/int_pair.h"

#include <string>
#include <string_view>

namespace tarvesk {

const char16_t* skip_whitespace(const char16_t* first, const char16_t* last);

// White space and a sign may come first. A number too large wraps around. When something other than a
// digit follows the sign, both parsers store zero and then fail.
const char16_t* parse_int(const char16_t* first, const char16_t* last, int& out);
const char16_t* parse_double(const char16_t* first, const char16_t* last, double& out);

// The whole range must be one of BOOL_NAMES.
const char16_t* parse_bool(const char16_t* first, const char16_t* last, bool& out);
const char16_t* parse_int_pair(const char16_t* first, const char16_t* last, IntPair& out);

// Takes the characters before the first white space, which may be none.
const char16_t* read_token(const char16_t* first, const char16_t* last, std::u16string& out);

// Whatever follows the value is ignored.
bool from_string(std::u16string_view text, int& out);
bool from_string(std::u16string_view text, double& out);
bool from_string(std::u16string_view text, bool& out);
bool from_string(std::u16string_view text, IntPair& out);
bool from_string(std::u16string_view text, std::u16string& out);

double scale_by_power_of_ten(double value, int exponent);

}

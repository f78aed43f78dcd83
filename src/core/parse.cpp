#include "core/parse.h"

#include "core/text.h"
#include "platform/text.h"

#include <cmath>

namespace tarvesk {

namespace {

// Null when nothing is left after the white space and the sign.
const char16_t* skip_to_digits(const char16_t* first, const char16_t* last, bool& negative)
{
    first = skip_whitespace(first, last);
    if (first == last)
        return nullptr;
    negative = *first == u'-';
    if (negative || *first == u'+')
        ++first;
    return first == last ? nullptr : first;
}

// Hands each digit's value over and answers whether there was one.
template<typename Consumer>
bool read_digits(const char16_t*& position, const char16_t* last, Consumer consume)
{
    const char16_t* const start = position;
    for (; position != last && IsCharDigit(*position); ++position)
        consume(*position - u'0');
    return position != start;
}

}

const char16_t* skip_whitespace(const char16_t* first, const char16_t* last)
{
    return std::find_if_not(first, last, IsCharSpace);
}

const char16_t* parse_int(const char16_t* first, const char16_t* last, int& out)
{
    bool negative = false;
    const char16_t* position = skip_to_digits(first, last, negative);
    if (!position)
        return nullptr;

    unsigned value = 0;
    const bool found = read_digits(position, last, [&](int digit) { value = value * 10 + digit; });
    out = static_cast<int>(negative ? -value : value);
    return found ? position : nullptr;
}

const char16_t* parse_double(const char16_t* first, const char16_t* last, double& out)
{
    bool negative = false;
    const char16_t* position = skip_to_digits(first, last, negative);
    if (!position)
        return nullptr;

    double value = 0;
    bool found = read_digits(position, last, [&](int digit) { value = digit + value * 10; });
    if (position != last && *position == u'.') {
        double scale = 0.1;
        found |= read_digits(++position, last, [&](int digit) {
            value = digit * scale + value;
            scale *= 0.1;
        });
    }
    if (position != last && (*position == u'e' || *position == u'E')) {
        int exponent = 0;
        position = parse_int(position + 1, last, exponent);
        if (!position)
            return nullptr;
        value = scale_by_power_of_ten(value, exponent);
    }
    out = negative ? -value : value;
    return found ? position : nullptr;
}

const char16_t* parse_bool(const char16_t* first, const char16_t* last, bool& out)
{
    const BoolName* row = std::ranges::find(BOOL_NAMES, std::u16string_view(first, last), &BoolName::name);
    if (row == std::end(BOOL_NAMES))
        return nullptr;
    out = row->value;
    return last;
}

const char16_t* parse_int_pair(const char16_t* first, const char16_t* last, IntPair& out)
{
    IntPair pair;
    const char16_t* position = parse_int(first, last, pair.x);
    if (position)
        position = parse_int(position, last, pair.y);
    if (position)
        out = pair;
    return position;
}

const char16_t* read_token(const char16_t* first, const char16_t* last, std::u16string& out)
{
    const char16_t* end = std::find_if(first, last, IsCharSpace);
    out.assign(first, end);
    return end;
}

bool from_string(std::u16string_view text, int& out)
{
    return parse_int(text.data(), text.data() + text.size(), out);
}

bool from_string(std::u16string_view text, double& out)
{
    return parse_double(text.data(), text.data() + text.size(), out);
}

bool from_string(std::u16string_view text, bool& out)
{
    return parse_bool(text.data(), text.data() + text.size(), out);
}

bool from_string(std::u16string_view text, IntPair& out)
{
    return parse_int_pair(text.data(), text.data() + text.size(), out);
}

bool from_string(std::u16string_view text, std::u16string& out)
{
    out = text;
    return true;
}

double scale_by_power_of_ten(double value, int exponent)
{
    return value * std::pow(10.0, static_cast<double>(exponent));
}

}

#include "core/text.h"

#include "platform/text.h"

#include <charconv>
#include <limits>

namespace tarvesk {

namespace {

constexpr int DECIMALS = 6;

// Enough for the largest double without an exponent: a sign, its digits, the point and the decimals.
constexpr int LONGEST_NUMBER = std::numeric_limits<double>::max_exponent10 + 3 + DECIMALS;

std::u16string& append_widened(std::u16string& target, std::string_view bytes)
{
    for (const char byte : bytes)
        target += static_cast<char16_t>(static_cast<signed char>(byte));
    return target;
}

template<typename... NumberAndFormat>
std::u16string& append_number(std::u16string& target, NumberAndFormat... number)
{
    char digits[LONGEST_NUMBER];
    return append_widened(target, { digits, std::to_chars(digits, std::end(digits), number...).ptr });
}

}

std::u16string& append_text(std::u16string& target, std::u16string_view text)
{
    return target += text;
}

std::u16string& append_text(std::u16string& target, const char16_t* text)
{
    return target += text;
}

std::u16string& append_text(std::u16string& target, const char* text)
{
    return append_widened(target, text);
}

std::u16string& append_text(std::u16string& target, int value)
{
    return append_number(target, value);
}

std::u16string& append_text(std::u16string& target, long value)
{
    return append_number(target, value);
}

std::u16string& append_text(std::u16string& target, double value)
{
    return append_number(target, value, std::chars_format::fixed, DECIMALS);
}

std::u16string& append_text(std::u16string& target, bool value)
{
    return target += std::ranges::find(BOOL_NAMES, value, &BoolName::value)->name;
}

std::u16string& append_text(std::u16string& target, IntPair value)
{
    return target += make_text(value.x, u" ", value.y);
}

bool widen(std::string_view bytes, std::u16string& out)
{
    widen_range(out, bytes.data(), bytes.data() + bytes.size());
    return true;
}

void widen_range(std::u16string& out, const char* begin, const char* end)
{
    out.clear();
    append_widened(out, { begin, end });
}

bool narrow(std::u16string_view text, std::string& out)
{
    return narrow_range(out, text.data(), text.data() + text.size());
}

bool narrow_range(std::string& out, const char16_t* begin, const char16_t* end)
{
    const std::u16string_view text(begin, end);
    const int length = static_cast<int>(text.size());
    std::string bytes(text.size(), '\0');
    if (length > 0
        && !WideCharToMultiByte(
            CP_ACP, WC_COMPOSITECHECK, text.data(), length, bytes.data(), length, nullptr, nullptr))
        return false;
    out = std::move(bytes);
    return true;
}

std::u16string to_lower(std::u16string text)
{
    CharLowerBuff(text.data(), text.size());
    return text;
}

std::u16string to_upper(std::u16string text)
{
    CharUpperBuff(text.data(), text.size());
    return text;
}

bool starts_with(std::u16string_view text, std::u16string_view prefix)
{
    return text.starts_with(prefix);
}

bool strip_prefix(std::u16string_view text, std::u16string_view prefix, std::u16string& rest)
{
    if (!starts_with(text, prefix))
        return false;
    rest = text.substr(prefix.size());
    return true;
}

bool split_at(
    std::u16string_view text, std::u16string_view separator, std::u16string& before, std::u16string& after)
{
    const size_t position = text.find(separator);
    if (position == text.npos)
        return false;
    // The text may be a view of either output.
    std::u16string tail(text.substr(position + separator.size()));
    before = text.substr(0, position);
    after = std::move(tail);
    return true;
}

std::u16string replace_all(std::u16string text, std::u16string_view what, std::u16string_view with)
{
    if (what.empty())
        return text;
    // Unless `with` holds `what`, each further match uses up some of the original text, so the walk ends.
    const size_t skipped = with.find(what) == with.npos ? 0 : with.size();
    for (size_t at = text.find(what); at != text.npos; at = text.find(what, at + skipped))
        text.replace(at, what.size(), with);
    return text;
}

}

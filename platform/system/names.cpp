/*
 * Helpers for names as UTF-16 text: folding, splitting, copying into a caller's buffer, and a
 * reversible spelling in plain characters. escape and unescape are built on to_hex and from_hex,
 * which also serve for numbers elsewhere.
 */
#include "system/names.h"

#include "platform/text.h"

#include <charconv>

namespace platform {

namespace {

constexpr char ESCAPE = '%';
constexpr int ESCAPE_DIGITS = 4;

// The escape sign is not among these, so a name's own "%" becomes "%0025" and unescape can tell
// the two apart.
bool is_harmless(char16_t unit)
{
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || IsCharDigit(unit)
        || std::u16string_view(u" _-.{}\\").find(unit) != std::u16string_view::npos;
}

}

// Works unit by unit in place, so the length stays the same. RegistryTree::sub_key_name counts on
// that when it cuts an unfolded path at the length of a folded prefix.
std::u16string fold_case(std::u16string_view name)
{
    std::u16string folded(name);
    CharUpperBuff(folded.data(), static_cast<DWORD>(folded.size()));
    return folded;
}

// The pieces are views into `path` and must not outlive it. With a backslash as separator, "\A\\B"
// gives "A" and "B".
std::vector<std::u16string_view> split(std::u16string_view path, std::u16string_view separators)
{
    std::vector<std::u16string_view> pieces;
    for (std::size_t start = path.find_first_not_of(separators); start != path.npos;) {
        const std::size_t end = path.find_first_of(separators, start);
        pieces.push_back(path.substr(start, end - start));
        // After the last piece `end` is npos, from where nothing is found, and the loop ends.
        start = path.find_first_not_of(separators, end);
    }
    return pieces;
}

std::string escape(std::u16string_view name)
{
    std::string text;
    for (const char16_t unit : name) {
        if (is_harmless(unit))
            text += static_cast<char>(unit);
        else
            text += ESCAPE + to_hex(unit, ESCAPE_DIGITS);
    }
    return text;
}

std::optional<std::u16string> unescape(std::string_view text)
{
    std::u16string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ESCAPE) {
            // Without the cast, a char above 127 could be sign-extended into another unit.
            name += static_cast<unsigned char>(text[i]);
            continue;
        }
        const auto unit = from_hex(text.substr(i + 1, ESCAPE_DIGITS));
        if (!unit)
            return std::nullopt;
        name += static_cast<char16_t>(*unit);
        i += ESCAPE_DIGITS;
    }
    return name;
}

// Fills from the right, so 61 in four digits is "003D". Digits that do not fit are dropped from
// the high end.
std::string to_hex(DWORD number, int digits)
{
    std::string text(digits, '0');
    for (auto digit = text.rbegin(); digit != text.rend(); ++digit, number /= 16)
        *digit = "0123456789ABCDEF"[number % 16];
    return text;
}

// Empty text, a sign, a "0x" prefix or a number too large for a DWORD gives nothing; lower case is
// accepted.
std::optional<DWORD> from_hex(std::string_view text)
{
    DWORD number = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, number, 16);
    return result.ec == std::errc() && result.ptr == end ? std::optional(number) : std::nullopt;
}

bool copy_name(std::u16string_view name, LPWSTR buffer, std::size_t capacity)
{
    // There is no room even for the terminator, so the buffer is not touched.
    if (capacity == 0)
        return false;
    buffer[name.copy(buffer, capacity - 1)] = u'\0';
    // "abc" needs a capacity of 4; with 3 the buffer gets "ab" and the answer is false.
    return name.size() < capacity;
}

}

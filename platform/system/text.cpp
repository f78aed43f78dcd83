/*
 * Changes letter case, classifies characters and converts wide text to the Western code page. Case
 * and classes come from one shared locale object, whatever locale the process has set. The
 * conversion may first join letters and accents, then gives each remaining unit exactly one byte.
 */
#include "platform/text.h"

#include "system/failure.h"

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <optional>
#include <span>
#include <string>

namespace {

// A host without the Unicode locale is left with the classes of ASCII.
locale_t unicode_locale()
{
    // Made on first use and then kept, as later calls go on using the same object.
    static const locale_t locale = [] {
        const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
        return unicode ? unicode : newlocale(LC_CTYPE_MASK, "C", nullptr);
    }();
    return locale;
}

DWORD change_case(LPWSTR text, DWORD length, wint_t (*change)(wint_t, locale_t))
{
    const locale_t locale = unicode_locale();
    // Works in place on exactly the given number of units and neither needs nor adds a terminator.
    // Each unit is changed by itself, so the length stays the same.
    for (WCHAR& unit : std::span(text, length))
        unit = static_cast<WCHAR>(change(unit, locale));
    return length;
}

// The Western code page is Latin-1 except for the bytes from 0x80 to 0x9F, which are these.
constexpr std::u16string_view WESTERN_EXTRAS = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
constexpr WCHAR FIRST_EXTRA = 0x80;
constexpr WCHAR LAST_BYTE = 0xFF;

// Units below 0x80 and from 0xA0 to 0xFF are their own bytes; others are looked up among the
// extras. The euro sign, at index 0, becomes 0x80, and Ÿ, at index 31, becomes 0x9F. One that is
// not found has no byte.
std::optional<char> to_western(WCHAR unit)
{
    if (unit < FIRST_EXTRA || (unit >= FIRST_EXTRA + WESTERN_EXTRAS.size() && unit <= LAST_BYTE))
        return static_cast<char>(unit);
    const std::size_t extra = WESTERN_EXTRAS.find(unit);
    if (extra == WESTERN_EXTRAS.npos)
        return std::nullopt;
    return static_cast<char>(FIRST_EXTRA + extra);
}

// The two strings run in parallel and must stay equally long: e is at index 7 of the plain letters
// for U+0301, and é at index 7 of the accented ones.
struct Accent {
    WCHAR mark;
    std::u16string_view plain;
    std::u16string_view accented;
};

constexpr Accent WESTERN_ACCENTS[] = {
    { u'\u0300', u"AEIOUaeiou", u"ÀÈÌÒÙàèìòù" },
    { u'\u0301', u"AEIOUYaeiouy", u"ÁÉÍÓÚÝáéíóúý" },
    { u'\u0302', u"AEIOUaeiou", u"ÂÊÎÔÛâêîôû" },
    { u'\u0303', u"ANOano", u"ÃÑÕãñõ" },
    { u'\u0308', u"AEIOUYaeiouy", u"ÄËÏÖÜŸäëïöüÿ" },
    { u'\u030A', u"Aa", u"Åå" },
    { u'\u030C', u"SZsz", u"ŠŽšž" },
    { u'\u0327', u"Cc", u"Çç" },
};

std::optional<WCHAR> with_accent(WCHAR letter, WCHAR mark)
{
    for (const Accent& accent : WESTERN_ACCENTS) {
        if (accent.mark == mark && accent.plain.find(letter) != accent.plain.npos)
            return accent.accented[accent.plain.find(letter)];
    }
    return std::nullopt;
}

// Joins letters and their combining accents where the code page has a character for both.
std::u16string compose(std::u16string_view text)
{
    std::u16string composed;
    for (const WCHAR unit : text) {
        // Only the last unit written is tried. A second mark on one letter meets an accented
        // letter, which no plain string contains, and stays separate.
        if (const auto joined = composed.empty() ? std::nullopt : with_accent(composed.back(), unit))
            composed.back() = *joined;
        else
            composed += unit;
    }
    return composed;
}

}

DWORD CharLowerBuff(LPWSTR text, DWORD length)
{
    return change_case(text, length, towlower_l);
}

DWORD CharUpperBuff(LPWSTR text, DWORD length)
{
    return change_case(text, length, towupper_l);
}

bool IsCharSpace(WCHAR character)
{
    return iswspace_l(character, unicode_locale());
}

bool IsCharDigit(WCHAR character)
{
    return iswdigit_l(character, unicode_locale());
}

int WideCharToMultiByte(UINT code_page, DWORD flags, LPCWSTR text, int length, char* bytes, int capacity,
    const char* default_character, BOOL* used_default)
{
    // The length must be given: -1 for terminated text is refused, as is 0.
    if (code_page != CP_ACP || !text || length <= 0)
        return platform::fail(ERROR_INVALID_PARAMETER);
    std::u16string units(text, length);
    if (flags & WC_COMPOSITECHECK)
        units = compose(units);
    // Tested after composing, which can shorten the text, and before writing, so too small a
    // buffer is left untouched.
    if (std::ssize(units) > capacity)
        return platform::fail(ERROR_MORE_DATA);

    const char fallback = default_character ? *default_character : '?';
    std::transform(
        units.begin(), units.end(), bytes, [=](WCHAR unit) { return to_western(unit).value_or(fallback); });
    // Judged on the composed units, so an accent that was joined to its letter does not count as
    // missing.
    if (used_default)
        *used_default = !std::all_of(units.begin(), units.end(), to_western);
    return static_cast<int>(units.size());
}

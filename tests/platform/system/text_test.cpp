/*
 * Checks letter case and character classes, the conversion to the Western code page, and the
 * conversions between UTF-16 and UTF-8 in both directions, including malformed input.
 */
#include "platform/text.h"
#include "platform/utf8.h"

#include <gtest/gtest.h>

namespace tarvesk::test {
namespace {

std::string to_ansi(std::u16string_view text, DWORD flags, int capacity = 16)
{
    std::string bytes(capacity, '\0');
    // The call answers the number of bytes written and 0 on failure, so a text that does not fit
    // the capacity comes back empty.
    bytes.resize(WideCharToMultiByte(
        CP_ACP, flags, text.data(), static_cast<int>(text.size()), bytes.data(), capacity, nullptr, nullptr));
    return bytes;
}

TEST(Text, CaseAndClassesAreUnicodesInThePlainLocale)
{
    std::u16string text = u"aÄßёЯ1😀";
    // ß stays, as its capital form would need two letters, and so does the emoji, which takes two
    // units. Lowering only four units leaves Я as it is.
    CharUpperBuff(text.data(), text.size());
    EXPECT_EQ(text, u"AÄßЁЯ1😀");
    CharLowerBuff(text.data(), 4);
    EXPECT_EQ(text, u"aäßёЯ1😀");

    for (const WCHAR space : std::u16string_view(u" \t\n\v\f\r\u2003\u3000"))
        EXPECT_TRUE(IsCharSpace(space)) << int { space };
    EXPECT_FALSE(IsCharSpace(u'\u00A0'));
    EXPECT_TRUE(IsCharDigit(u'9'));
    EXPECT_FALSE(IsCharDigit(u'²'));
}

TEST(Text, TheAnsiCodePageIsWestern)
{
    // € becomes the byte 80, while the control character U+0080 and the Cyrillic letter have no
    // byte of their own and become question marks.
    EXPECT_EQ(to_ansi(u"a€ŽŸ\u00A0ÿЯ\x80", 0), "a\x80\x8E\x9F\xA0\xFF??");
    // With this flag e and its accent join into é, the byte E9. There is no such joined letter for
    // x, so its accent is replaced.
    EXPECT_EQ(to_ansi(u"e\u0301x\u0301", WC_COMPOSITECHECK), "\xE9x?");
    EXPECT_EQ(to_ansi(u"e\u0301", 0), "e?");
    EXPECT_EQ(to_ansi(u"abc", 0, 2), "");
}

TEST(Utf8, ConvertsEveryLengthBothWays)
{
    // These characters lie at the ends of the ranges that take one, two, three and four bytes in
    // UTF-8.
    const std::u16string wide = u"\x7F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF";
    const std::string narrow = "\x7F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF";
    EXPECT_EQ(platform::to_utf8(wide), narrow);
    EXPECT_EQ(platform::from_utf8(narrow), wide);
}

TEST(Utf8, ReplacesWhatIsMalformedAndKeepsWhatFollows)
{
    // A lone continuation byte, a byte that never occurs, a cut sequence, an overlong one, a
    // surrogate and a number above 10FFFF each give one replacement character, not one for each
    // byte.
    for (const std::string bad :
        { "\x80", "\xFF", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80" }) {
        EXPECT_EQ(platform::from_utf8(bad), u"\uFFFD");
        EXPECT_EQ(platform::from_utf8(bad + "x"), u"\uFFFDx");
    }
    // The surrogates come in the wrong order or alone, so each is replaced by itself and the x
    // between them is kept.
    EXPECT_EQ(platform::to_utf8(u"\xDC00\xD800x\xD800"), "\uFFFD\uFFFDx\uFFFD");
}

}
}

/*
 * Checks parsing, output streams, text functions and conversions of numbers, mostly at the edges
 * of their input. Many of these functions write to a target that the caller passes in, so the
 * tests give it a telling value first and check what a failure leaves there. None of them needs a
 * device or a scheduler.
 */
#include "core/output_stream.h"
#include "core/parse.h"
#include "core/text.h"

#include <gmock/gmock.h>

namespace tarvesk {
namespace {

using namespace std::string_literals;

template<typename Value>
struct ParseCase {
    std::u16string text;
    bool parses;
    // The value is also checked when parsing fails, because some failures overwrite the target and
    // others do not.
    Value target_afterwards;
};

template<typename Value>
void expect_parses(Value target_before, std::initializer_list<ParseCase<Value>> cases)
{
    for (const ParseCase<Value>& row : cases) {
        SCOPED_TRACE(testing::PrintToString(row.text));
        // Every row starts from a fresh copy, so no row can pass on the result of the one before.
        Value target = target_before;
        EXPECT_EQ(from_string(row.text, target), row.parses);
        EXPECT_EQ(target, row.target_afterwards);
    }
}

TEST(Parse, Integers)
{
    // Text that ends before any digit leaves the 99, while a wrong character in the place of a
    // digit stores 0; both fail. A number that is too large wraps: 4294967297 is 2^32 + 1 and
    // gives 1.
    expect_parses(99,
        { { u"  -12xyz", true, -12 }, { u"+7", true, 7 }, { u"", false, 99 }, { u"+", false, 99 },
            { u"   ", false, 99 }, { u"x", false, 0 }, { u"- 1", false, 0 }, { u"4294967297", true, 1 },
            { u"-2147483648", true, INT32_MIN } });
}

TEST(Parse, Doubles)
{
    // White space after the e is skipped, so "1e 2" is 100. An exponent without digits fails and
    // leaves the target, but a lone point fails and stores 0. A comma simply ends the number.
    expect_parses(99.0,
        { { u"1.5e2", true, 150 }, { u".5", true, 0.5 }, { u"-5.", true, -5 }, { u"1e 2", true, 100 },
            { u"2E-1", true, 0.2 }, { u"3,5", true, 3 }, { u"1e", false, 99 }, { u"1ex", false, 99 },
            { u".", false, 0 }, { u"-", false, 99 } });
}

TEST(Parse, TruthValuesMustMatchWhole)
{
    expect_parses(false,
        { { u"true", true, true }, { u"True", true, true }, { u"TRUE", true, true }, { u"1", true, true },
            { u" true", false, false }, { u"true ", false, false }, { u"tRUE", false, false } });
    // The target starts as the opposite of what is expected, so a parse that stored nothing would
    // show.
    expect_parses(true,
        { { u"false", true, false }, { u"False", true, false }, { u"FALSE", true, false },
            { u"0", true, false }, { u"no", false, true } });
}

TEST(Parse, PairsAreStoredWholeOrNotAtAll)
{
    // The minus sign both ends the first number and begins the second, so "12-34" is a pair. The
    // comma ends the first but cannot begin another, and then the 12 is not stored either.
    expect_parses<IntPair>({ 9, 9 },
        { { u"12 34", true, { 12, 34 } }, { u"12-34", true, { 12, -34 } }, { u"12", false, { 9, 9 } },
            { u"12,34", false, { 9, 9 } } });
}

TEST(Parse, TokenEndsAtWhiteSpaceAndSkipsNone)
{
    const std::u16string_view text = u"ab\tcd";
    std::u16string token = u"old";
    // The result points at the tab itself. A second read from there gets an empty token and does
    // not move, so a caller that loops has to skip the white space itself.
    const char16_t* gap = read_token(text.begin(), text.end(), token);
    EXPECT_EQ(token, u"ab");
    EXPECT_EQ(read_token(gap, text.end(), token), gap);
    EXPECT_EQ(token, u"");
}

TEST(OutputStream, EachValueIsOneWrite)
{
    struct Recorder : OutputStream {
        void write(const char16_t* begin, const char16_t* end) override { writes.emplace_back(begin, end); }
        // No value may flush the stream, so a flush is a failure here.
        void flush() override { ADD_FAILURE(); }
        std::vector<std::u16string> writes;
    } stream;

    // The pair goes out in one piece, and an empty string still makes a write. A narrow character
    // is extended with its sign, so 0xE9 becomes U+FFE9, while the wide é stays as it is.
    stream << true << 3.0 << IntPair { -1, 2 } << std::u16string() << -5'000'000'000L << "\xE9" << u"é" << 7;
    EXPECT_THAT(stream.writes,
        testing::ElementsAre(u"true", u"3.000000", u"-1 2", u"", u"-5000000000", u"\uFFE9", u"é", u"7"));
}

TEST(Text, TheLargestDoubleIsWrittenInFull)
{
    // Written without an exponent, this number has a sign, 309 digits and seven more characters
    // for the fraction, so a short fixed buffer could not hold it.
    const std::u16string text = make_text(std::numeric_limits<double>::lowest());
    EXPECT_TRUE(text.starts_with(u"-17976931348623157"));
    EXPECT_TRUE(text.ends_with(u".000000"));
}

TEST(Text, NarrowUsesTheCodePage)
{
    std::string bytes = "old";
    EXPECT_TRUE(narrow(u"café", bytes));
    EXPECT_EQ(bytes, "caf\xE9");
    EXPECT_TRUE(narrow(u"", bytes));
    EXPECT_EQ(bytes, "");

    // An accent joins its letter, and the byte saved is padding.
    const std::u16string_view composed = u"e\u0301x";
    // Three characters become two bytes, but the length stays three, and the last byte is zero.
    EXPECT_TRUE(narrow_range(bytes, composed.data(), composed.data() + composed.size()));
    EXPECT_EQ(bytes, "\xE9x\0"s);
}

TEST(Text, ReplaceAllSearchesAgainButAlwaysEnds)
{
    EXPECT_EQ(replace_all(u"a\tb\t", u"\t", u"    "), u"a    b    ");
    // The result is searched again, so five spaces shrink to one and not to three.
    EXPECT_EQ(replace_all(u"a     b", u"  ", u" "), u"a b");
    // The first step gives "bbab", whose new "ab" is replaced in turn, giving "bbbba".
    EXPECT_EQ(replace_all(u"abb", u"ab", u"bba"), u"bbbba");
    // A replacement that contains the searched text would never come to an end if it were searched
    // again, so each place is replaced once. An empty search text changes nothing.
    EXPECT_EQ(replace_all(u"aXa", u"a", u"aa"), u"aaXaa");
    EXPECT_EQ(replace_all(u"aXa", u"a", u"a"), u"aXa");
    EXPECT_EQ(replace_all(u"ab", u"", u"x"), u"ab");
}

TEST(Text, SplittingChangesItsOutputsOnlyOnSuccess)
{
    std::u16string before = u"?";
    std::u16string after = u"a::b::c";
    EXPECT_FALSE(split_at(after, u";", before, after));
    EXPECT_FALSE(strip_prefix(after, u"A", before));
    EXPECT_EQ(before, u"?");

    // The text being split is also one of the outputs, so the first part has to be taken before
    // the text is overwritten. The split is at the first separator, and the rest keeps the others.
    EXPECT_TRUE(split_at(after, u"::", before, after));
    EXPECT_EQ(before, u"a");
    EXPECT_EQ(after, u"b::c");
    EXPECT_TRUE(strip_prefix(after, u"b:", after));
    EXPECT_EQ(after, u":c");
}

TEST(Numeric, ConversionToIntIsDefinedForEveryDouble)
{
    // Values beyond the range of int are held at its ends, and a value that is not a number
    // becomes 0; a plain cast would be undefined for all three.
    EXPECT_EQ(truncate_to_int(1e300), INT32_MAX);
    EXPECT_EQ(truncate_to_int(-std::numeric_limits<double>::infinity()), INT32_MIN);
    EXPECT_EQ(truncate_to_int(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(round_to_int(-0.7), 0);
    // Halves are cut toward zero on both sides: 3.5 becomes 3 and -3.5 becomes -3.
    EXPECT_EQ(divide_point({ 7, -7 }, 2.0), (IntPair { 3, -3 }));
}

TEST(Numeric, ApproachStopsOnTheTarget)
{
    double value = 0;
    EXPECT_FALSE(approach(value, 1, 0.4));
    EXPECT_FALSE(approach(value, 1, 0.4));
    EXPECT_EQ(value, 0.8);
    // A third step of 0.4 would lead to 1.2, so the value is set to the target and the answer is
    // true. Another call at the target changes nothing and answers true again.
    EXPECT_TRUE(approach(value, 1, 0.4));
    EXPECT_TRUE(approach(value, 1, 0.4));
    EXPECT_EQ(value, 1);
}

}
}

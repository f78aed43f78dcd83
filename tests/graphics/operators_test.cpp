/*
 * Pins the pixel operators to exact 16-bit results, with five bits of red, six of green and five
 * of blue. Span operators combine a source row with a destination row, and fill operators change a
 * row in place. For the span operators, expect_combines sends one pixel through each of the four
 * row operations of a clone, so they have to agree with one another. Which source index each
 * operation reads is checked separately, with a source whose pixels equal their own index.
 */
#include "graphics/fill_ops.h"
#include "graphics/span_ops.h"
#include "support/pixels.h"

#include <gmock/gmock.h>

#include <array>
#include <climits>
#include <numeric>
#include <tuple>

namespace tarvesk::test {
namespace {

using testing::ElementsAre;

constexpr Pixel WHITE = 0xFFFF;

// Through a clone, and through each of the four row operations.
void expect_combines(const SpanOp& original, Pixel source, Pixel destination, Pixel expected)
{
    // Working on the clone shows that it carries the operator's parameters, such as an alpha or a
    // tint.
    const std::unique_ptr<SpanOp> op = original.clone();
    PixelRow row(4, destination);
    op->span(&row[0], &row[1], &source, 0);
    op->scaled(&row[1], &row[2], &source, 0, FIXED_ONE, 0);
    // The source is a single pixel, so each call has to read index 0. Here position 1 shifted
    // right by 1 gives 0.
    op->shifted(&row[2], &source, 1, 1, 1);
    op->wrapped(&row[3], &source, 0, 1, 0, 0, 1);
    EXPECT_THAT(row, testing::Each(expected)) << std::hex << source << " over " << destination;
}

TEST(SpanOps, CopiesHonourTheKeyAndTheMark)
{
    expect_combines(CopyOp(), COLOR_KEY, 1, COLOR_KEY);
    expect_combines(KeyedCopyOp(), COLOR_KEY, 1, 1);
    expect_combines(KeyedCopyOp(), 2, 1, 2);
    // The mark is bit 0x0020, the lowest of green. 0x0022 has it and is copied; 0xFFDF is the
    // value with every other bit set, and leaves the destination alone.
    expect_combines(MarkedCopyOp(), 0x0022, 1, 0x0022);
    expect_combines(MarkedCopyOp(), 0xFFDF, 1, 1);
    // A pixel that equals the destination is not marked; one that differs is written with the mark
    // added.
    expect_combines(MarkChangedOp(), 2, 2, 2);
    expect_combines(MarkChangedOp(), 2, 1, 0x0022);
}

TEST(SpanOps, TranslucencyGoesInQuartersAndDoesNotSaturate)
{
    const std::pair<int, Pixel> black_over_white[] = { { INT_MIN, 0 }, { -1, 0 }, { 63, 0 }, { 64, 0x39E7 },
        { 127, 0x39E7 }, { 128, 0x7BEF }, { 192, 0xB5D6 }, { 255, 0xB5D6 }, { 256, WHITE },
        { INT_MAX, WHITE } };
    // The alpha is the share of the destination that stays, held to 0 to 256 and rounded down to a
    // quarter: 127 counts as 64, and 255 as 192. A marked source replaces the destination at any
    // alpha, and the colour key leaves it untouched.
    for (const auto& [alpha, expected] : black_over_white) {
        SCOPED_TRACE(alpha);
        expect_combines(TranslucentOp(alpha), 0, WHITE, expected);
        expect_combines(TranslucentOp(alpha), MARK_BIT, WHITE, MARK_BIT);
        expect_combines(TranslucentOp(alpha), COLOR_KEY, 0x1234, 0x1234);
    }
    // Half of white is 0x7BEF, and adding 0xF01F gives 0x16C0E, of which the low 16 bits remain.
    expect_combines(KeyedAddHalfOp(), 0xF01F, WHITE, 0x6C0E);
}

TEST(SpanOps, TintScalesEachChannel)
{
    expect_combines(TintOp(256, 256, 256), 0x1234, 1, 0x1234);
    // Factors are in 256ths and round down: red 31 * 128 / 256 = 15, green 63 * 64 / 256 = 15,
    // blue 0.
    expect_combines(TintOp(128, 64, 0), WHITE, 1, 15 << 11 | 15 << 5);
    expect_combines(TintOrOp(0, 0, 128), WHITE, 0x8010, 0x801F);
}

TEST(SpanOps, RowOperationsAddressTheSource)
{
    PixelRow source(8);
    std::iota(source.begin(), source.end(), 0);
    const KeyedCopyOp op;
    PixelRow row(6);
    // Positions are in 1024ths of a pixel. From 512 in steps of 768 they run 512, 1280, 2048,
    // 2816, 3584, 4352, which is 0, 1, 2, 2, 3, 4.
    op.scaled(row.data(), row.data() + 6, source.data(), 512, 768, 0);
    EXPECT_THAT(row, ElementsAre(0, 1, 2, 2, 3, 4));
    // Writes only four pixels, from positions 3, 4, 5 and 6 halved. The last two, 3 and 4, are
    // left from the call above.
    op.shifted(row.data(), source.data(), 3, 4, 1);
    EXPECT_THAT(row, ElementsAre(1, 2, 2, 3, 3, 4));
    // Start, count, shift, wrap start and wrap end, and the source indexes read. The last four begin
    // outside the tile or have an empty one: the index then runs on until it meets the tile's end.
    const std::tuple<std::array<int, 5>, PixelRow> wraps[] = {
        { { 5, 6, 0, 2, 6 }, { 5, 2, 3, 4, 5, 2 } },
        { { 4, 6, 1, 3, 6 }, { 2, 2, 1, 2, 2, 1 } },
        { { 7, 5, 1, 6, 8 }, { 3, 3, 3, 3, 3, 0 } },
        { { 0, 6, 0, 3, 4 }, { 0, 1, 2, 3, 3, 3 } },
        { { 2, 6, 0, 2, 2 }, { 2, 3, 4, 5, 6, 7 } },
        { { 1, 6, 1, 8, 2 }, { 0, 4, 4, 5, 5, 6 } },
        { { 5, 6, 1, 5, 5 }, { 2, 3, 3, 4, 4, 5 } },
    };
    for (const auto& [arguments, expected] : wraps) {
        const auto [start, count, shift, wrap_start, wrap_end] = arguments;
        // Cleared so that an unwritten pixel shows as 0, as in the third case, which has a count
        // of five. The second case visits 4, 5, 3, 4, 5, 3, and halving gives 2, 2, 1, 2, 2, 1.
        row.assign(6, 0);
        op.wrapped(row.data(), source.data(), start, count, shift, wrap_start, wrap_end);
        EXPECT_EQ(row, expected) << "wrapped from " << start << " in [" << wrap_start << ", " << wrap_end
                                 << ")";
    }
    // A count of zero writes nothing, so the row still holds the result of the last case.
    op.shifted(row.data(), source.data(), 1, 0, 1);
    op.wrapped(row.data(), source.data(), 1, 0, 1, 0, 4);
    EXPECT_THAT(row, ElementsAre(2, 3, 3, 4, 4, 5));
}

Pixel faded(int alpha, Pixel pixel)
{
    FadeOp(alpha).fill(&pixel, &pixel + 1);
    return pixel;
}

TEST(FillOps, FadeHasSeventeenLevels)
{
    PixelRow levels;
    for (int alpha = 0; alpha <= 256; alpha += 16)
        levels.push_back(faded(alpha, WHITE));
    EXPECT_THAT(levels,
        ElementsAre(0, 0x0861, 0x18E3, 0x3186, 0x39E7, 0x4AA9, 0x630C, 0x738E, 0x7BEF, 0x8CB1, 0x9D33, 0xA594,
            0xC618, 0xCE79, 0xE71C, 0xF79E, WHITE));
    // Alpha goes to the nearest multiple of 16, with halves upwards: 7 becomes 0 and 8 becomes 16.
    // Values outside 0 to 256 act as the nearer end.
    EXPECT_EQ(faded(7, WHITE), 0);
    EXPECT_EQ(faded(8, WHITE), 0x0861);
    EXPECT_EQ(faded(INT_MIN, WHITE), 0);
    EXPECT_EQ(faded(INT_MAX, WHITE), WHITE);
}

TEST(FillOps, WriteExactlyTheirRowAtAnyAlignment)
{
    // The fills start at an odd and an even index and have odd lengths, and the white pixels
    // around them show any write past either end.
    PixelRow row(7, WHITE);
    SolidFillOp(5).fill(&row[1], &row[2]);
    FadeOp(128).fill(&row[2], &row[5]);
    EXPECT_THAT(row, ElementsAre(WHITE, 5, 0x7BEF, 0x7BEF, 0x7BEF, WHITE, WHITE));
}

}
}

#include "graphics/font_handle.h"
#include "graphics/render_surface.h"
#include "platform/memory_screen.h"
#include "support/fixed_font.h"
#include "support/pixels.h"

#include <gmock/gmock.h>

#include <climits>

namespace tarvesk::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;

TEST(FontDesc, KeepsWhatTheTextLeavesOut)
{
    // Parsing writes into a description that already has values, and stops at the first field it
    // can't read. In "9 1 x 1 Face" the 9 and the first 1 are taken, while the rest, the face
    // included, stays as it was. A text with its four numbers but no face counts as whole and
    // empties the face.
    const auto parsed = [](std::u16string_view text, bool is_whole) {
        FontDesc desc(u"Tahoma", 12, 2);
        EXPECT_EQ(desc.parse(text), is_whole);
        return desc;
    };
    EXPECT_THAT(parsed(u" 14 1 0 2  Two Words", true), FieldsAre(14, 2, true, false, true, u"Two Words"));
    EXPECT_THAT(parsed(u"9 0 1 0", true), FieldsAre(9, 2, false, true, false, u""));
    EXPECT_THAT(parsed(u"9 1 x 1 Face", false), FieldsAre(9, 2, true, false, false, u"Tahoma"));
    EXPECT_THAT(parsed(u"large", false), FieldsAre(12, 2, false, false, false, u"Tahoma"));
    EXPECT_THAT(parsed({}, false), FieldsAre(12, 2, false, false, false, u"Tahoma"));
}

class Fonts : public testing::Test {
protected:
    Fonts()
    {
        fixed_font::install(device);
        font = make_font({ std::u16string(fixed_font::FACE), 12, 1 });
    }

    // On a new surface. Answers where the ink went.
    RECT draw(std::u16string_view text, IntPair pos, IntPair size, HAlign halign = HAlign::LEFT,
        VAlign valign = VAlign::TOP, bool wrap = false, IntPair clip_origin = FontHandle::WHOLE_BOX,
        IntPair clip_size = FontHandle::WHOLE_BOX) const
    {
        RenderSurface target({ 100, 60 });
        font.draw_text(target, RED, text, pos, size, halign, valign, wrap, clip_origin, clip_size);
        return inked_area(*target.surface());
    }

    static constexpr Rgba RED = { 255, 0, 0, 0 };

    TestDevice device;
    platform::MemoryScreen screen;
    FontHandle font;
};

TEST_F(Fonts, MeasureCountsWhatFits)
{
    int count = 0;
    int descent = 0;
    std::vector<int> positions;
    // The characters of "a a" end at 10, 15 and 25, so 24 holds two of them and 25 all three. Zero
    // or a negative width sets no limit. The size returned is that of the whole text, whatever
    // fits.
    for (const auto& [max_width, expected] :
        { std::pair { 24, 2 }, { 25, 3 }, { 9, 0 }, { 0, 3 }, { -1, 3 } }) {
        EXPECT_EQ(font.measure(u"a a", max_width, &count, &descent, &positions), (IntPair { 25, 20 }));
        EXPECT_EQ(count, expected) << max_width;
    }
    EXPECT_EQ(descent, 4);
    EXPECT_THAT(positions, ElementsAre(10, 15, 25));
    // The count still holds 3 from the loop, so this shows that empty text sets it to 0.
    EXPECT_EQ(font.measure(u"", 10, &count), IntPair {});
    EXPECT_EQ(count, 0);

    // The second line is the wider: three letters and two spaces make 30 + 10 = 40. Two lines of
    // 20 give the height.
    EXPECT_EQ(font.text_size(u"ab\nc d e"), (IntPair { 40, 40 }));
    EXPECT_EQ(font.text_size(u"").x, 0);
}

TEST_F(Fonts, WidthsAreRememberedUntilTheResolutionChanges)
{
    // Behind the cache's back the font gives way to the system's, whose "i" is narrow.
    EXPECT_EQ(font.measure(u"i").x, 10);
    // The measurement above has to come first, since it is what puts the width of "i" into the
    // cache.
    DeleteObject(font.native_font());
    EXPECT_EQ(font.measure(u"i").x, 10);
    ResolutionListener::notify_all();
    EXPECT_LT(font.measure(u"i").x, 6);
}

TEST_F(Fonts, PointsBecomePixelsAtAFixedDensity)
{
    device.switch_log(true);
    make_font({ u"Tahoma", 10, 1 });
    make_font({ std::u16string(40, u'x'), 12, 2 });
    // Ten points at 96 dots per inch are 10 * 96 / 72 = 13.3, logged as 13. Twelve points at a
    // scale of 2 are 16 * 2 = 32. The face of forty letters is longer than a LOGFONT can hold, so
    // only its beginning is looked for.
    EXPECT_THAT(device.log(), HasSubstr("dpiy=96 log_font.lfHeight=-13}\nCreating font: {Tahoma} elapsed="));
    EXPECT_THAT(device.log(), HasSubstr("log_font.lfHeight=-32}\nCreating font: {xxx"));
}

TEST_F(Fonts, AMissingFontFallsBackOnTheSystems)
{
    device.switch_log(true);
    font = make_font({ u"Tahoma", INT_MAX, 2 });
    EXPECT_THAT(device.log(), HasSubstr("ERROR: FontRep::FontRep() Failed to create font\n"));
    const RECT ink = draw(u"Abc", {}, { 100, 60 });
    // Without this, two empty drawings would pass the comparison with the default font below.
    EXPECT_NE(ink, RECT {});

    font = default_font();
    EXPECT_EQ(draw(u"Abc", {}, { 100, 60 }), ink);
    EXPECT_EQ(font.measure(u"Abc").y, 20);
}

TEST_F(Fonts, DrawingMarksWhatItChangesAndIgnoresTheRegionsClip)
{
    RenderSurface target({ 12, 20 });
    number_pixels(*target.surface());
    PixelRows expected = pixels_of(*target.surface());
    // The letter is drawn at x = 1, so its ink takes columns 2 to 9 and rows 2 to 15. The other
    // pixels keep their own numbers, so a stray write would show.
    for (int y = 2; y < 16; ++y)
        std::fill_n(&expected[y][2], 8, 0xF800 | MARK_BIT);

    target.set_clip({}, { 1, 1 });
    font.draw_text(target, RED, u"a", { 1, 0 }, { 11, 20 }, HAlign::LEFT, VAlign::TOP, false);
    EXPECT_EQ(pixels_of(*target.surface()), expected);
}

TEST_F(Fonts, TextIsAlignedWrappedAndShortenedInItsBox)
{
    EXPECT_EQ(draw(u"a", { 10, 10 }, { 30, 40 }, HAlign::CENTER, VAlign::VCENTER), (RECT { 21, 22, 29, 36 }));
    EXPECT_EQ(draw(u"a", { 10, 10 }, { 30, 40 }, HAlign::RIGHT, VAlign::BOTTOM), (RECT { 31, 32, 39, 46 }));
    // "ab cd" is 45 wide and the box 39. Wrapped, it makes two lines of 20, with ink down to 20 +
    // 16 = 36. Unwrapped, it is cut after "c", whose cell ends at 35 and its ink at 34.
    EXPECT_EQ(draw(u"ab cd", {}, { 39, 60 }, HAlign::JUSTIFY, VAlign::TOP, true), (RECT { 1, 2, 19, 36 }));
    EXPECT_EQ(draw(u"ab cd", {}, { 39, 60 }), (RECT { 1, 2, 34, 16 }));
}

TEST_F(Fonts, TextIsCutOffNotShifted)
{
    // The ink of "ab" spans 1 to 19 and 2 to 16. Moved by -5 it would span -4 to 14 and -3 to 11,
    // and the part below zero is lost.
    EXPECT_EQ(draw(u"ab", { -5, -5 }, { 50, 20 }), (RECT { 0, 0, 14, 11 }));
    EXPECT_EQ(draw(u"ab", { 85, 50 }, { 50, 20 }), (RECT { 86, 52, 100, 60 }));
    EXPECT_EQ(draw(u"ab", {}, { 50, 20 }, HAlign::LEFT, VAlign::TOP, false, { 5, 5 }, { 90, 3 }),
        (RECT { 5, 5, 19, 8 }));
    // Adding a position to sizes this large would overflow an int, so these two hold the
    // arithmetic to its limits.
    EXPECT_EQ(draw(u"ab", { 5, 5 }, { INT_MAX, INT_MAX }), (RECT { 6, 7, 24, 21 }));
    EXPECT_EQ(draw(u"ab", { INT_MIN, INT_MAX }, { INT_MIN, INT_MAX }), RECT {});
}

}
}

/*
 * Measures and draws text on a 100 x 80 surface and checks extents, inked areas, line breaks and
 * whole pictures. Most tests use a fixed font whose plain sizes let the results be worked out by
 * hand; the rest use real faces to check scripts, styles and smoothing. The fixture installs the
 * fixed font before it selects it, and keeps one font selected in the context of its surface.
 * Drawing goes through a helper that blanks the surface first, so no picture holds traces of the
 * one before.
 */
#include "platform/drawing.h"
#include "platform/memory_screen.h"
#include "support/fixed_font.h"
#include "support/pixels.h"

#include <gmock/gmock.h>

#include <climits>
#include <set>

namespace tarvesk::test {
namespace {

using testing::ElementsAre;

class Text : public testing::Test {
protected:
    Text()
    {
        fixed_font::install(device);
        SetTextColor(context, RGB(255, 255, 255));
        SetBkMode(context, TRANSPARENT);
        select(fixed_font::FACE);
    }

    ~Text() override { DeleteObject(font); }

    // Replaces the font that the fixture owns. The description comes by value, so the face name
    // can be written into it, and its zeroed remainder ends the name.
    void select(std::u16string_view face, LOGFONT description = { .lfHeight = -16 })
    {
        face.copy(description.lfFaceName, face.size());
        DeleteObject(font);
        font = CreateFontIndirect(&description);
        ASSERT_NE(SelectObject(context, font), nullptr);
    }

    // On a cleared surface.
    int draw(const std::u16string& text, RECT box, UINT format)
    {
        // A row of 100 two-byte pixels needs no padding, so one run covers the whole surface.
        std::fill_n(surface->row(0), surface->width() * surface->height(), 0);
        return DrawText(context, text.c_str(), -1, &box, format);
    }

    PixelRows picture_of(const std::u16string& text)
    {
        draw(text, { 0, 0, 100, 80 }, DT_SINGLELINE);
        return pixels_of(*surface);
    }

    // What the fixed font has drawn: '#' for a character, '~' for an ellipsis and ' ' for five empty columns.
    std::vector<std::string> drawn_lines() const
    {
        std::vector<std::string> lines;
        // Stops at the lowest ink, so empty lines count between drawn ones but not after the last.
        for (int top = 0; top < inked_area(*surface).bottom; top += fixed_font::HEIGHT) {
            std::string& line = lines.emplace_back();
            // Samples the third column of each cell, which is inside the ink. The step depends on
            // what was just found: after "# " the next sample is at 2 + 10 + 5 = 17.
            for (int x = 2; x < surface->width();
                 x += line.back() == ' ' ? fixed_font::SPACE_WIDTH : fixed_font::CHARACTER_WIDTH)
                line += surface->row(top + 5)[x] ? '#' : surface->row(top + 15)[x] ? '~' : ' ';
            // For a line of spaces the search gives npos, and npos + 1 is 0, so the whole line is
            // erased.
            line.erase(line.find_last_not_of(' ') + 1);
        }
        return lines;
    }

    int width_of(const std::u16string& text) const
    {
        SIZE size;
        GetTextExtentExPoint(context, text.c_str(), -1, 0, nullptr, nullptr, &size);
        return size.cx;
    }

    TEXTMETRIC metrics() const
    {
        TEXTMETRIC result;
        EXPECT_TRUE(GetTextMetrics(context, &result));
        return result;
    }

    TestDevice device;
    std::unique_ptr<HalSurface> surface = create_bitmap_surface(100, 80);
    HDC context = surface->device_context();
    HFONT font = nullptr;
};

TEST_F(Text, MeasuresPartialExtents)
{
    std::array<int, 4> extents = {};
    int fit = 0;
    SIZE size;
    // The extents go on past the limit of 25, but only the three characters that end at or before
    // it count as fitting.
    EXPECT_TRUE(GetTextExtentExPoint(context, u"a я…", 4, 25, &fit, extents.data(), &size));
    EXPECT_THAT(extents, ElementsAre(10, 15, 25, 35));
    EXPECT_EQ(fit, 3);
    EXPECT_EQ(size, (SIZE { 35, 20 }));
    EXPECT_EQ(metrics().tmDescent, 4);
}

TEST_F(Text, IsAlignedInItsBoxAndStaysInside)
{
    struct Case {
        RECT box;
        UINT format;
        RECT ink;
    };
    // "ab" takes 20 x 20 of the 60 x 40 box, so centred it starts at (30, 20) and its ink at (31,
    // 22). The fourth case cuts the ink at the box and the fifth at the surface. The width and
    // height of the last box overflow an int, and its corner is far off the surface.
    const Case cases[] = {
        { { 10, 10, 70, 50 }, DT_LEFT | DT_TOP, { 11, 12, 29, 26 } },
        { { 10, 10, 70, 50 }, DT_CENTER | DT_VCENTER, { 31, 22, 49, 36 } },
        { { 10, 10, 70, 50 }, DT_RIGHT | DT_BOTTOM, { 51, 32, 69, 46 } },
        { { 10, 10, 25, 20 }, DT_LEFT | DT_TOP, { 11, 12, 25, 20 } },
        { { -5, -5, 70, 50 }, DT_LEFT | DT_TOP, { 0, 0, 14, 11 } },
        { { INT_MIN, INT_MIN, INT_MAX, INT_MAX }, DT_RIGHT | DT_BOTTOM, {} },
    };
    for (const Case& test : cases) {
        draw(u"ab", test.box, test.format | DT_SINGLELINE);
        EXPECT_EQ(inked_area(*surface), test.ink) << "case " << &test - cases;
    }
}

TEST_F(Text, BreaksLinesAndEndsThemWithAnEllipsis)
{
    constexpr UINT ELLIPSES = DT_END_ELLIPSIS | DT_WORD_ELLIPSIS;
    struct Case {
        std::u16string text;
        SIZE box;
        UINT format;
        std::vector<std::string> lines;
    };
    // "ab cd" is 20 + 5 + 20 = 45 wide, so it fits 45 and breaks at 44, and the spaces at a break
    // vanish. At 39, "abc" and an ellipsis would need 40, so only "ab" keeps its place. A box
    // narrower than one character still shows the first. In the last case a third line would end
    // at 60, beyond 59, so the second line ends with the ellipsis.
    const Case cases[] = {
        { u"ab\r\nc\n\nd", { 100, 80 }, 0, { "##", "#", "", "#" } },
        { u"ab\nc", { 100, 80 }, DT_SINGLELINE, { "###" } },
        { u"ab cd   efg h", { 45, 80 }, DT_WORDBREAK, { "## ##", "### #" } },
        { u"ab cd", { 44, 80 }, DT_WORDBREAK, { "##", "##" } },
        { u"abcd", { 40, 20 }, DT_SINGLELINE | ELLIPSES, { "####" } },
        { u"abcd", { 39, 20 }, DT_SINGLELINE | ELLIPSES, { "##~" } },
        { u"abcd", { 9, 20 }, DT_SINGLELINE | DT_RIGHT | ELLIPSES, { "#" } },
        { u"a bcdefg h", { 40, 80 }, DT_WORDBREAK | ELLIPSES, { "#", "###~", "#" } },
        { u"abc de fgh", { 40, 59 }, DT_WORDBREAK | ELLIPSES, { "###", "##~" } },
    };
    for (const Case& test : cases) {
        draw(test.text, { 0, 0, test.box.cx, test.box.cy }, test.format);
        EXPECT_EQ(drawn_lines(), test.lines) << "case " << &test - cases;
    }
}

TEST_F(Text, CalculatingTheBoxDrawsNothing)
{
    RECT box = { 5, 5, 6, 6 };
    // The top left corner stays. The longer line gives a width of 40 and two lines a height of 40,
    // whatever size the box had before.
    EXPECT_EQ(DrawText(context, u"a b\ncdef", -1, &box, DT_CALCRECT | DT_VCENTER), 40);
    EXPECT_EQ(box, (RECT { 5, 5, 45, 45 }));
    EXPECT_EQ(inked_area(*surface), RECT {});
}

TEST_F(Text, AnOpaqueBackgroundFillsTheCharactersCells)
{
    EXPECT_EQ(SetBkMode(context, OPAQUE), TRANSPARENT);
    SetBkColor(context, RGB(0, 0, 255));
    draw(u"a", { 0, 0, 50, 50 }, 0);
    // The whole 10 x 20 cell counts as ink now, including the margins that the character leaves
    // free.
    EXPECT_EQ(inked_area(*surface), (RECT { 0, 0, 10, 20 }));
    EXPECT_EQ(surface->row(0)[0], 0x001F);
    EXPECT_EQ(surface->row(5)[5], 0xFFFF);
}

TEST_F(Text, StylesThatAFaceLacksAreImitated)
{
    select(fixed_font::FACE, { .lfHeight = -16, .lfWeight = FW_BOLD, .lfUnderline = TRUE });
    // Imitated bold makes each character one pixel wider: 2 * 11 = 22. The underline runs the full
    // width from column 0 and reaches below the characters' own ink, which ends at 16.
    EXPECT_EQ(width_of(u"ab"), 22);
    draw(u"ab", { 0, 0, 100, 80 }, 0);
    const RECT ink = inked_area(*surface);
    EXPECT_EQ(ink.left, 0);
    EXPECT_EQ(ink.right, 22);
    EXPECT_EQ(ink.bottom, 18);
}

TEST_F(Text, AnInstalledFaceHasItsScriptsAndStyles)
{
    select(u"Tahoma");
    // Equal widths mean that the pair is not kerned.
    EXPECT_EQ(width_of(u"AV"), width_of(u"A") + width_of(u"V"));
    // The set drops equal pictures. A letter drawn as the missing glyph of U+FFFF, or a style
    // without effect, would leave fewer than the six characters and three styles.
    std::set<PixelRows> pictures = { picture_of(u" "), picture_of(u"\uFFFF"), picture_of(u"Ж"),
        picture_of(u"λ"), picture_of(u"ß"), picture_of(u"g") };
    for (const LOGFONT& style : { LOGFONT { .lfHeight = -16, .lfWeight = FW_BOLD },
             { .lfHeight = -16, .lfItalic = TRUE }, { .lfHeight = -16, .lfUnderline = TRUE } }) {
        select(u"Tahoma", style);
        pictures.insert(picture_of(u"g"));
    }
    EXPECT_EQ(pictures.size(), 9U);
}

TEST_F(Text, CurvesAreSmoothedAndUprightStemsAreCrisp)
{
    const auto shades_of = [&](const std::u16string& text) {
        std::set<std::uint16_t> shades;
        for (const PixelRow& row : picture_of(text))
            shades.insert(row.begin(), row.end());
        return shades;
    };
    select(u"DejaVu Sans", { .lfHeight = -13 });
    // The background counts as a shade, so upright stems may show nothing but black and full
    // white.
    EXPECT_THAT(shades_of(u"Hl"), ElementsAre(0, 0xFFFF));
    EXPECT_GT(shades_of(u"O").size(), 4U);
}

TEST_F(Text, GlyphsComeBackAfterTheCacheHasOverflowed)
{
    // At this height each glyph is large, so a run through the alphabet pushes the early ones out.
    // The negative corner of the box brings a part of the glyph onto the small surface.
    select(u"Tahoma", { .lfHeight = -500 });
    const auto picture = [&](char16_t character) {
        draw({ character }, { -50, -300, 100, 80 }, 0);
        return pixels_of(*surface);
    };
    const PixelRows first = picture(u'H');
    EXPECT_NE(inked_area(*surface), RECT {});
    for (char16_t character = u'A'; character <= u'Z'; ++character)
        picture(character);
    EXPECT_EQ(picture(u'H'), first);
}

TEST_F(Text, AbsurdSizesFail)
{
    // A negative height is turned positive on the way to a size, and INT_MIN has no positive
    // counterpart in an int.
    for (const int height : { INT_MIN, -100000, 100000, INT_MAX }) {
        const LOGFONT description = { .lfHeight = height };
        EXPECT_EQ(CreateFontIndirect(&description), nullptr);
    }
}

TEST_F(Text, TheSystemFontTakesOverFromADeletedOneAndFollowsTheDensity)
{
    // The font is still selected when it goes. The fixture's destructor deletes the same handle
    // again, which merely fails.
    DeleteObject(font);
    const int height = metrics().tmHeight;
    EXPECT_NEAR(height, 15, 2);
    const platform::MemoryScreen screen(480, 640, 192);
    EXPECT_NEAR(metrics().tmHeight, 2 * height, 2);
}

}
}

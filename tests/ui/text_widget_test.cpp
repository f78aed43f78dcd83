#include "graphics/clip_scope.h"
#include "text_fixture.h"
#include "ui/old_text_widget.h"
#include "ui/text_painter.h"

namespace tarvesk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using TextWidgetTest = test::TextFixture;
using OldTextWidgetTest = test::TextFixture;

TEST_F(TextWidgetTest, PutsWordsOnLines)
{
    struct Case {
        std::string values;
        int width;
        std::u16string text;
        std::vector<std::string> lines;
    };
    // A word wider than the line is split between letters, as "defghij" in 30 becomes def, ghi and
    // j. A line feed at the end opens one more, empty line. At width 9 no letter fits, yet both
    // words still get a line; at width 0 there are no lines. With halign RIGHT the end of the text
    // is kept behind an ellipsis: 15 + 30 + 5 + 20 = 70 for the piece "def" and the word "gh".
    const Case cases[] = {
        { "wrap: 1", 100, u"abcd efghi jk", { "abcd|efghi 100", "jk 20" } },
        { "wrap: 1", 100, u"abcd efghijklmnopqrs tu", { "abcd|efghi 100", "jklmnopqrs 100", "tu 20" } },
        { "wrap: 1", 30, u"abc defghij", { "abc 30", "def 30", "ghi 30", "j 10" } },
        { "wrap: 1", 100, u"\n\na", { " 0", " 0", "a 10" } },
        { "wrap: 1", 100, u"a\n\n", { "a 10", " 0", " 0" } },
        { "wrap: 1", 100, u"a\n   b", { "a 10", "   b 25" } },
        { "wrap: 1", 9, u"ab c", { " 9", " 9" } },
        { "wrap: 1", 0, u"ab", {} },
        { "wrap: 0", 100, u"ab\ncd", { "ab|cd 45" } },
        { "wrap: 0", 40, u"ab cd ef", { "ab|cd 40" } },
        { "halign: RIGHT", 45, u"ab cd", { "ab|cd 45" } },
        { "halign: RIGHT", 70, u"abcdef gh", { "…|def|gh 70" } },
        { "halign: RIGHT", 40, u"abcdef gh", { "…||gh 35" } },
        { "halign: RIGHT", 33, u"abcdef gh", { "…||gh 33" } },
        { "halign: RIGHT", 45, u"ab cdef", { "…|def 45" } },
        { "halign: RIGHT", 9, u"ab", {} },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(&row - cases);
        TextWidget& widget = build("type: text, " + row.values, { row.width, 200 });
        widget.set_text(row.text);
        EXPECT_EQ(lines_of(widget), row.lines);
        EXPECT_EQ(widget.layout().content_height(), 20 * std::ssize(row.lines));
    }
}

TEST_F(TextWidgetTest, AlignsWhatItPaints)
{
    struct Case {
        std::string values;
        int top;
        Places letters;
    };
    // The text is 40 wide, so RIGHT starts at 101 - 40 = 61 and BOTTOM at 51 - 20 = 31. The
    // lower-case names give the centred places, 30 and 16, halves of 61 and 31 rounded down and
    // up. JUSTIFY shares 101 - 30 = 71 between two gaps, 35 and 36, which puts the letters at 0,
    // 45 and 91.
    const Case cases[] = {
        { "halign: LEFT, valign: TOP", 0, { 0, 15, 30 } },
        { "halign: RIGHT, valign: BOTTOM", 31, { 61, 76, 91 } },
        { "halign: left, valign: top", 16, { 30, 45, 60 } },
        { "halign: JUSTIFY, wrap: 1", 16, { 0, 45, 91 } },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.values);
        build("type: text, text: a b c, " + row.values, { 101, 51 });
        draw();
        EXPECT_EQ(letters_at(row.top), row.letters);
    }

    build("type: text, text: ab, halign: JUSTIFY", { 100, 18 });
    draw();
    EXPECT_THAT(letters_at(0), ElementsAre(0, 10)) << "one piece stays left, a text too high at the top";
}

TEST_F(TextWidgetTest, FlowsAroundItsDecorations)
{
    const std::string both = decoration("#left", { 30, 30 }) + ", " + decoration("#right", { 20, 10 });
    const std::string values = "type: text, wrap: 1, halign: LEFT, valign: TOP, children: [" + both + "]";
    TextWidget& widget = build(values, { 80, 100 });
    widget.set_text(u"ab cd e fg hijkl");
    draw();
    // Beside both decorations 80 - 30 - 20 = 30 is left, enough for "ab" alone.
    EXPECT_THAT(letters_at(0), ElementsAre(30, 40));
    // At 20 the right decoration has ended and the left has not, so "cd e" with its 35 fits in 50,
    // while "fg" would make it 60.
    EXPECT_THAT(letters_at(20), ElementsAre(30, 40, 55));
    EXPECT_THAT(letters_at(40), ElementsAre(0, 10, 25, 35, 45, 55, 65));
    EXPECT_THAT((std::array { pixel(29, 29), pixel(29, 30), pixel(60, 9), pixel(59, 9) }),
        ElementsAre(BLUE, 0, BLUE, 0));

    widget.set_text(u"abcde");
    // The word needs 50 and the first line has 30; it is not split, since the next line down
    // offers 50.
    EXPECT_THAT(lines_of(widget), ElementsAre(" 0", "abcde 50")) << "a word moves down to where it fits";

    widget.set_text(u"a");
    root.lay_out({}, { 25, 100 });
    draw();
    // Together the decorations want 50 but have 25, so both shrink by half. That leaves no room
    // beside them, and the text starts at 10, below the right one.
    EXPECT_EQ(root.find(u"#left")->size().x, 15);
    EXPECT_EQ(root.find(u"#right")->size().x, 10);
    EXPECT_THAT(letters_at(10), ElementsAre(15));

    widget.delete_children();
    widget.invalidate_layout();
    draw();
    EXPECT_THAT(letters_at(0), ElementsAre(0));
}

TEST_F(TextWidgetTest, ALineBelowADecorationIsAlignedInTheRoomThere)
{
    TextWidget& widget = build("type: text, wrap: 1, halign: RIGHT, valign: TOP, children: ["
            + decoration("#left", { 30, 20 }) + "]",
        { 100, 100 });
    widget.set_text(u"abcdefgh\nx");
    // Beside the decoration 70 is left for a word of 80, so it moves below, where right alignment
    // in the full 100 starts it at 20.
    EXPECT_THAT(lines_of(widget), ElementsAre(" 0", "abcdefgh 80", "x 10"));
    draw();
    EXPECT_THAT(letters_at(20), ElementsAre(20, 30, 40, 50, 60, 70, 80, 90));
}

TEST_F(TextWidgetTest, AsksForTheRoomOfItsTextOnlyWhenItGrows)
{
    struct Case {
        std::string values;
        Measure x;
        Measure y;
    };
    // The text is 20 + 5 + 20 + 5 + 20 = 70 wide in one line and takes three lines at width 30,
    // hence 60 high. With grow the minimum height is a single line and the minimum width 0;
    // grow_min raises both minimums to the full size.
    const Case cases[] = {
        { "wrap: 1", { 0, 0 }, { 0, 0 } },
        { "wrap: 1, grow: 1", { 70, 0 }, { 60, 20 } },
        { "wrap: 1, grow_min: 1", { 70, 70 }, { 60, 60 } },
        { "grow: 1", { 70, 0 }, { 20, 20 } },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.values);
        TextWidget& widget = build("type: text, text: ab cd ef, " + row.values, { 30, 100 });
        EXPECT_EQ(widget.measured_x(), row.x);
        EXPECT_EQ(widget.measured_y(), row.y);
    }
}

TEST_F(TextWidgetTest, AGrowingTextFollowsItsTextAndItsWidth)
{
    TextWidget& widget = build("type: text, text: a b c d, wrap: 1, grow: 1, anchor_y: MIN_SIDE", { 30, 99 });
    // "a b" takes 25 of 30, so there are two lines; at 60 the whole 55 fit on one.
    EXPECT_EQ(widget.size().y, 40);
    root.lay_out({}, { 60, 99 });
    EXPECT_EQ(widget.size().y, 20);
    // The height that follows from the new width is settled within the same lay_out(), so no
    // second pass is pending.
    EXPECT_FALSE(root.layout_dirty());

    widget.set_text(u"x\n");
    EXPECT_TRUE(root.layout_dirty());
    // set_text() alone has to be enough for layout() to give the new lines, before the tree is
    // laid out again.
    EXPECT_THAT(lines_of(widget), ElementsAre("x 10", " 0")) << "a paint may come before the next layout";
    draw();
    EXPECT_EQ(widget.size().y, 40);
}

TEST_F(TextWidgetTest, OnlyANewTextOrResolutionCausesWork)
{
    TextWidget& widget = build("type: text, text: one, children: [{type: text, id: inner}]", { 100, 20 });
    draw();
    root.apply_text(u"it", u"one");
    // Applying the text a widget already has must not cost a repaint.
    EXPECT_FALSE(root.needs_redraw());

    root.apply_text(u"inner", u"two");
    EXPECT_EQ(widget.text(), u"one");
    EXPECT_EQ(root.find_as<TextWidget>(u"inner")->text(), u"two");

    draw();
    ResolutionListener::notify_all();
    EXPECT_TRUE(root.needs_redraw());
    // A change of resolution asks for a repaint but not for a layout of the tree, and the lines
    // can still be read afterwards.
    EXPECT_FALSE(root.layout_dirty());
    EXPECT_THAT(lines_of(widget), ElementsAre("one 30"));
}

TEST_F(TextWidgetTest, BothKindsTranslateTheSkinsText)
{
    device.write_text("words.lng", u"greeting=Hello\n");
    // The words are loaded before build() loads a skin into the same Properties, so they have to
    // outlast that load.
    ASSERT_TRUE(skin.load(u"\\words.lng"));
    EXPECT_EQ(build("type: text, text: greeting", {}).text(), u"Hello");
    EXPECT_EQ(build<OldTextWidget>("type: oldtext, text: greeting", {}).text(), u"Hello");
}

// An entry of a list that is half scrolled out, or a text in a clip widget, ends at the edge of the clip.
TEST_F(TextWidgetTest, PaintsNothingOutsideTheClipOrItself)
{
    // The old text is centred by the font, which breaks the lines in its own way.
    const std::pair<std::string, ClipRect> cases[] = {
        { "text", { { 15, 15 }, { 35, 40 } } },
        { "oldtext", { { 15, 17 }, { 35, 31 } } },
    };
    for (const auto& [kind, expected] : cases) {
        Widget& widget = build<Widget>("type: " + kind + ", text: aaaa bbbb cccc, wrap: 1", { 40, 30 });
        canvas.recreate({ 60, 60 });
        fill_rect(canvas, {}, canvas.size(), {});
        {
            // Position and size: the clip ends at { 35, 60 }. The widget covers { 10, 10 } to {
            // 50, 40 }, so the two share { 15, 15 } to { 35, 40 }, the result for "text".
            const ClipScope clip(canvas, { 15, 15 }, { 20, 45 });
            widget.draw(canvas, { 10, 10 });
        }
        // Starts inside out, so the first painted pixel sets both corners; a blank canvas leaves
        // it that way and fails the comparison. The far corner is exclusive, hence the + 1 below.
        ClipRect inked { canvas.size(), {} };
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 60; ++x) {
                if (pixel(x, y) != 0)
                    inked = { pair_min(inked.min, { x, y }), pair_max(inked.max, { x + 1, y + 1 }) };
            }
        }
        EXPECT_EQ(inked, expected) << kind;
    }
}

TEST_F(TextWidgetTest, DraggingScrollsUpToTheEnds)
{
    TextWidget& widget = build("type: text, text: a bb ccc, wrap: 1, halign: LEFT", { 30, 30 });
    const auto drag_to = [&](int y) {
        widget.on_pointer_move({ .y = y });
        return widget.scroll_y();
    };
    EXPECT_TRUE(widget.on_pointer_button({ .y = 100, .down = true }));
    // Three lines make 60 in a room of 30, so scrolling ends at 30. Dragging up from 100 to 85
    // scrolls by 15, which moves the second line from 20 to 5.
    EXPECT_EQ(drag_to(85), 15);
    draw();
    EXPECT_THAT(letters_at(5), ElementsAre(0, 10));
    EXPECT_EQ(drag_to(0), 30);
    EXPECT_EQ(drag_to(200), 0);

    widget.set_text(u"a");
    // The shorter text fits, so there is nothing left to scroll although the button is still down.
    EXPECT_EQ(drag_to(100), 0);
    widget.set_text(u"a bb ccc");
    // Without `.down` this is a release, and the move after it no longer scrolls.
    widget.on_pointer_button({ .y = 100 });
    EXPECT_EQ(drag_to(50), 0);
}

// Stands in for a background picture: it ignores its own size and fills the given box with blue,
// so the painted area shows which box the painter passed.
struct BlueImage final : Image {
    IntPair size() const override { return {}; }
    const std::u16string& name() const override { return no_name; }
    void draw(SurfaceRegion& region, IntPair pos, IntPair box, const NineSlice&, const SpanOp&) const override
    {
        fill_rect(region, pos, box, { 0, 0, 255 });
    }

    // A member, because name() returns a reference that must stay valid after the call.
    std::u16string no_name;
};

TEST_F(TextWidgetTest, ARunIsPaintedInItsOwnStyle)
{
    const TextWidget& widget = build("type: text", {});
    // The style of the second run takes this by address, so it is declared ahead of the runs and
    // outlives them.
    const PictureValue background({}, CountedPointer<Image>(std::make_unique<BlueImage>()));
    TextRuns runs;
    runs.tokenize(u"a ", 0, { widget.font(), { 255, 0, 0 } }, false);
    runs.tokenize(u"b", 1, { widget.font(), { 0, 255, 0 }, &background }, false);
    TextLayout layout(runs);
    layout.layout_lines(TextFlow::SINGLE, { 25, {}, {} });

    canvas.recreate({ 25, 20 });
    const TextAttributes attributes;
    TextPainter(canvas, {}, canvas.size(), attributes, layout).paint_lines(0, std::nullopt);
    // The first run takes 10 + 5 = 15, so pixel 14 is still bare and the blue of the second run
    // begins at 15, with its green letter on top.
    EXPECT_THAT((std::array { pixel(5, 5), pixel(14, 0), pixel(15, 0), pixel(20, 5) }),
        ElementsAre(RED | MARK_BIT, 0, BLUE, 0x07E0));
}

TEST_F(TextWidgetTest, AbsurdSizesStayWithinTheLimit)
{
    const std::string huge =
        decoration("#left", { 32767, 32767 }) + ", " + decoration("#right", { 32767, -5 });
    // Covers one huge word, a huge gap and, when wrapped, thousands of lines, so widths and
    // heights added up without a limit would grow far beyond any real screen.
    const std::u16string text =
        std::u16string(20'000, u'W') + std::u16string(20'000, u' ') + u"a b" + std::u16string(20'000, u'\n');
    for (const char* values : { "type: text, wrap: 1, halign: JUSTIFY", "type: text, halign: RIGHT",
             "type: text", "type: edit", "type: edit, wrap: 1" }) {
        for (const std::string& children : { std::string(), huge }) {
            SCOPED_TRACE(values + children);
            // build() casts to TextWidget, so this also requires the edit widgets to derive from
            // it; otherwise the cast throws.
            TextWidget& widget =
                build(values + (", grow: 1, children: [" + children + "]"), {}, "{size: 1000}");
            widget.set_text(text);
            canvas.recreate({ 20, 20 });
            for (const int side : { -7, 0, 1, 20, COORDINATE_LIMIT }) {
                widget.lay_out({}, { side, side });
                widget.draw(canvas, {});
                EXPECT_THAT(widget.layout().content_height(),
                    testing::AllOf(testing::Ge(0), testing::Le(COORDINATE_LIMIT)));
            }
        }
    }
}

TEST_F(OldTextWidgetTest, LeavesAligningAndWrappingToTheFontAndPaintsNoChildren)
{
    build<OldTextWidget>("type: oldtext, text: a b, children: [" + decoration("x", {}) + "]", { 45, 40 });
    draw();
    // Centred both ways: (45 - 25) / 2 = 10 across and (40 - 20) / 2 = 10 down.
    EXPECT_THAT(letters_at(10), ElementsAre(10, 25));
    EXPECT_EQ(pixel(0, 0), 0);

    auto& widget = build<OldTextWidget>(
        "type: oldtext, text: a b cd, halign: JUSTIFY, valign: TOP, wrap: 1", { 40, 40 });
    draw();
    // JUSTIFY does not stretch the line here: b stays at 15, where a spread line of 40 would have
    // it at 30.
    EXPECT_THAT(letters_at(0), ElementsAre(0, 15));
    EXPECT_THAT(letters_at(20), ElementsAre(0, 10));

    widget.set_text(u"");
    EXPECT_TRUE(root.needs_redraw());
    // This widget does not grow, so a new text changes its pixels but not its measure.
    EXPECT_FALSE(root.layout_dirty());
    draw();
    EXPECT_THAT(letters_at(0), IsEmpty());
}

TEST_F(OldTextWidgetTest, GrowsWithItsText)
{
    auto& widget = build<OldTextWidget>("type: oldtext, text: ab, grow: 1, design_size: [7, 7]", { 99, 99 });
    // The preferred width comes from the text, 2 * 10, and the minimum from the design size.
    EXPECT_EQ(widget.measured_x(), (Measure { 20, 7 }));
    root.apply_text(u"it", u"ab");
    root.apply_text(u"other", u"x");
    // Neither the same text nor an id found nowhere in the tree may cause a layout.
    EXPECT_FALSE(root.layout_dirty());

    root.apply_text(u"it", u"abc\nd");
    EXPECT_EQ(widget.measured_x(), (Measure { 30, 7 }));
    // Two lines need 40, and unlike the width, the height asks for all of it as its minimum too.
    EXPECT_EQ(widget.measured_y(), (Measure { 40, 40 }));
}

}
}

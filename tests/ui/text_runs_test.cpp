/*
 * Tests how text is cut into runs, each a word with the white space after it, and how that cut
 * holds up under editing. Fixed cases compare the results of tokenize(), insert() and
 * erase_before() with runs written as strings by described(). The random test applies the same
 * edits to the runs and to a plain string, then compares text, caret and a new cut of the string
 * after each step. Along the way it lays the runs out at random widths and checks that lines,
 * pieces and carets stay in range.
 */
#include "support/random_text.h"
#include "text_fixture.h"
#include "ui/text_layout.h"

namespace tarvesk {
namespace {

using testing::ElementsAre;

struct TextRunsTest : test::TextFixture {
    // Each run as its word, its spaces and its line feeds: "word/1/0".
    std::vector<std::string> described() const
    {
        std::vector<std::string> result;
        for (int index = 0; index < runs.size(); ++index) {
            const TextRun& run = runs[index];
            result.push_back(platform::to_utf8(run.to_text().substr(0, run.word_length())) + "/"
                + std::to_string(run.space_count()) + "/" + std::to_string(run.break_count()));
        }
        return result;
    }

    // Letters of this font are 10 wide and a space is 5, which is what the natural widths below
    // are made of.
    TextStyle style { make_font(FontDesc(std::u16string(test::fixed_font::FACE), 12, 1)), {} };
    TextRuns runs;
};

TEST_F(TextRunsTest, CutsAfterTheWhiteSpaceOfEachWord)
{
    struct Case {
        std::u16string text;
        bool wrap;
        std::vector<std::string> runs;
        int natural_width;
    };
    // White space belongs to the word before it, except at the start of a line, where it joins the
    // word that follows or, with no word there, makes a run with an empty word. A tab becomes four
    // spaces. With wrapping, a carriage return counts as a space and a line feed as a break;
    // without it both are spaces. The natural width is that of the widest line: for the wrapped a,
    // carriage return, line feed, b it is 10 + 5 = 15.
    const Case cases[] = {
        { u"", true, {}, 0 },
        { u"ab cd", true, { "ab/1/0", "cd/0/0" }, 45 },
        { u"a\n  bc", true, { "a/0/1", "  bc/0/0" }, 30 },
        { u"ab  \n\nc", true, { "ab/2/2", "c/0/0" }, 30 },
        { u"\n\na", true, { "/0/2", "a/0/0" }, 10 },
        { u"a\n  \n   ", true, { "a/0/1", "/2/1", "/3/0" }, 15 },
        { u"\ta\tb", true, { "    a/4/0", "b/0/0" }, 60 },
        { u"a\r\nb", true, { "a/1/1", "b/0/0" }, 15 },
        { u"a\r\nb\n", false, { "a/2/0", "b/1/0" }, 35 },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(platform::to_utf8(row.text));
        runs.clear();
        // The result is the index after the last run added, which equals the number of runs when
        // starting at 0.
        EXPECT_EQ(runs.tokenize(row.text, 0, style, row.wrap), std::ssize(row.runs));
        EXPECT_EQ(described(), row.runs);
        EXPECT_EQ(runs.natural_width(), row.natural_width);
    }
}

TEST_F(TextRunsTest, EditsKeepEachWordsStyleAndJoinedWordsTakeTheLast)
{
    // The red value is a tag that tells which tokenize() call a run got its style from.
    const auto tinted = [&](std::uint8_t red) { return TextStyle { style.font, { red, 0, 0 } }; };
    const auto reds = [&] {
        std::vector<int> result;
        result.reserve(runs.size());
        for (int index = 0; index < runs.size(); ++index)
            result.push_back(runs[index].style().color.red);
        return result;
    };
    runs.tokenize(u"ab ", 0, tinted(1), true);
    runs.tokenize(u"gh", 1, tinted(3), true);
    EXPECT_EQ(runs.tokenize(u"cdef ", 1, tinted(2), true), 2);

    // A caret names a run and the character it follows, so { 1, 1 } stands behind the d. The space
    // splits the run, both halves keep style 2, and the caret ends up behind the space.
    EXPECT_EQ(runs.insert({ 1, 1 }, u" ", true), (Caret { 1, 2 }));
    EXPECT_THAT(described(), ElementsAre("ab/1/0", "cd/1/0", "ef/1/0", "gh/0/0"));
    EXPECT_THAT(reds(), ElementsAre(1, 2, 2, 3));

    // With the space after "ef" gone nothing separates it from "gh", so the two join under style
    // 3.
    EXPECT_EQ(runs.erase_before({ 2, 2 }), (Caret { 2, 1 }));
    // Behind the trailing space of "ab " a letter begins the next word, so the x goes to run 1 and
    // takes its style.
    EXPECT_EQ(runs.insert({ 0, 2 }, u"x", true), (Caret { 1, 0 }));
    EXPECT_THAT(described(), ElementsAre("ab/1/0", "xcd/1/0", "efgh/0/0"));
    EXPECT_THAT(reds(), ElementsAre(1, 2, 3));
}

// Edits through the runs, compared with a plain string whose text is cut anew after each step, and every
// caret of the text found on the wrapped lines.
struct RandomRunEdits : TextRunsTest, test::RandomText {
    RandomRunEdits()
        : RandomText(u"ab  \n\n\t\r\u2003", 7)
    {
    }

    // Mirrors what the runs do to typed text, so that the plain string can be compared with them.
    // The result may be longer than the input, as a tab turns into four characters.
    static std::u16string converted(std::u16string_view text, bool wrap)
    {
        std::u16string result;
        for (const char16_t character : text) {
            if (character == u'\t')
                result += u"    ";
            else
                result += !wrap && (character == u'\r' || character == u'\n') ? u' ' : character;
        }
        return result;
    }

    // For the runs "ab " and "cd" the caret { 1, 0 } gives 0 + 1 + 3 = 4. Index -1 in the first
    // run gives 0, the start of the text.
    int offset_of(Caret caret) const
    {
        int offset = caret.index + 1;
        for (int run = 0; run < caret.run; ++run)
            offset += runs[run].length();
        return offset;
    }

    // Past a hundred characters, deleting becomes likelier than typing.
    void edit(bool wrap)
    {
        constexpr size_t LONG_TEXT = 100;
        // Actions 0 to 3 type, 4 to 6 erase, 7 goes left, 8 and 9 go right. For a long text the
        // draw starts at 4, which leaves typing out until the text has shrunk.
        const int action = plain.size() > LONG_TEXT ? 4 + pick(6) : pick(10);
        if (action < 4) {
            const std::u16string typed = some_text(4);
            if (runs.empty()) {
                runs.tokenize(typed, 0, style, wrap);
                caret = runs.end();
            } else {
                caret = runs.insert(caret, typed, wrap);
            }
            plain.insert(plain_caret, converted(typed, wrap));
            // Advances by the converted length, so a typed tab moves the caret by four.
            plain_caret += converted(typed, wrap).size();
        } else if (action < 7) {
            if (!runs.empty())
                caret = runs.erase_before(caret);
            if (plain_caret > 0)
                plain.erase(--plain_caret, 1);
        } else if (action < 8 && !runs.empty()) {
            caret = runs.caret_left(caret);
            // The comparison yields 0 or 1, which keeps the unsigned offset from wrapping below
            // zero.
            plain_caret -= plain_caret > 0;
        } else if (!runs.empty()) {
            caret = runs.caret_right(caret);
            plain_caret += plain_caret < plain.size();
        }
    }

    void expect_within_runs(Caret at) const
    {
        if (runs.empty()) {
            ASSERT_EQ(at, Caret {});
            return;
        }
        ASSERT_GE(at.run, 0);
        ASSERT_LT(at.run, runs.size());
        // The place before a later run is written as the last character of the run ahead of it, so
        // -1 is left for the start of the text.
        ASSERT_GE(at.index, at.run == 0 ? -1 : 0);
        ASSERT_LT(at.index, runs[at.run].length());
    }

    // With room for the widest character, every place of the text has a caret on some line.
    void expect_every_caret_placed(int width)
    {
        if (runs.empty())
            return;
        TextLayout layout(runs);
        layout.layout_lines(TextFlow::WRAPPED, { width, {}, {} });
        for (int offset = 0; offset <= static_cast<int>(plain.size()); ++offset) {
            const Caret at = runs.caret_after(0, offset);
            // At a line break the same place can be shown at the end of one line or at the start
            // of the next, and both need a point.
            for (const bool at_next_line : { false, true }) {
                const std::optional<CaretPoint> point = layout.caret_point(at, at_next_line);
                ASSERT_TRUE(point) << offset;
                ASSERT_LT(point->line, layout.line_count());
                const TextLine& line = layout.lines()[point->line];
                // LINE_START is a marker and no index of a piece, so the range check leaves it
                // out.
                if (point->piece != CaretPoint::LINE_START) {
                    ASSERT_GE(point->piece, line.first_piece);
                    ASSERT_LT(point->piece, line.end_piece());
                }
            }
        }
        for (const TextLine& line : layout.lines()) {
            if (line.piece_count == 0)
                continue;
            const Caret near = layout.gap_near(line.first_piece, line.end_piece(), pick(width)).caret;
            ASSERT_NO_FATAL_FAILURE(expect_within_runs(near));
        }
    }

    // Whatever the room, the pieces and lines stay within the runs, and so does every caret placed on them.
    void expect_sound_layouts()
    {
        for (const TextFlow flow :
            { TextFlow::SINGLE, TextFlow::RIGHT, TextFlow::SIDEWAYS, TextFlow::WRAPPED }) {
            TextLayout layout(runs);
            // The room may be too narrow for a letter, so a caret need not have a point below.
            layout.layout_lines(flow, { pick(70), { pick(40), pick(40) }, { pick(40), pick(40) } });
            ASSERT_GE(layout.content_height(), 0);
            for (const TextPiece& piece : layout.pieces()) {
                ASSERT_LT(piece.run, runs.size());
                if (piece.start == TextPiece::ELLIPSIS)
                    continue;
                ASSERT_GE(piece.start, 0);
                // Pieces cover the word alone; the white space that ends a run lies outside them.
                ASSERT_LE(piece.start + piece.length, runs[piece.run].word_length());
            }
            for (const TextLine& line : layout.lines())
                ASSERT_LE(line.end_piece(), layout.piece_count());
            for (int offset = 0; offset <= static_cast<int>(plain.size()); ++offset) {
                const std::optional<CaretPoint> point = layout.caret_point(runs.caret_after(0, offset), true);
                if (point) {
                    ASSERT_LT(point->line, layout.line_count());
                }
            }
        }
    }

    Caret caret;
    std::u16string plain;
    size_t plain_caret = 0;
};

TEST_F(RandomRunEdits, CutTheTextAsCuttingItAnewWouldAndKeepTheCaretInIt)
{
    for (const bool wrap : { true, false }) {
        SCOPED_TRACE(wrap);
        runs.clear();
        caret = {};
        plain.clear();
        plain_caret = 0;
        for (int step = 0; step < 3000; ++step) {
            edit(wrap);
            ASSERT_EQ(runs.to_text(), plain) << step;
            // A failed ASSERT inside a helper returns from the helper alone; the wrapper ends the
            // test as well.
            ASSERT_NO_FATAL_FAILURE(expect_within_runs(caret)) << step;
            ASSERT_EQ(offset_of(caret), static_cast<int>(plain_caret)) << step;

            const std::vector<std::string> edited = described();
            TextRuns fresh;
            // described() reads `runs`, so the new cut is made there while the edited runs wait in
            // `fresh`. The second swap brings them back; without it, each step would start from
            // newly cut text and errors could not build up over many edits.
            std::swap(fresh, runs);
            runs.tokenize(plain, 0, style, wrap);
            ASSERT_EQ(described(), edited) << step;
            std::swap(fresh, runs);

            if (step % 10 == 0) {
                ASSERT_NO_FATAL_FAILURE(expect_every_caret_placed(10 + pick(50))) << step;
                ASSERT_NO_FATAL_FAILURE(expect_sound_layouts()) << step;
            }
        }
    }
}

}
}

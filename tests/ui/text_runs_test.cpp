#include "text_fixture.h"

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
        EXPECT_EQ(runs.tokenize(row.text, 0, style, row.wrap), std::ssize(row.runs));
        EXPECT_EQ(described(), row.runs);
        EXPECT_EQ(runs.natural_width(), row.natural_width);
    }
}

TEST_F(TextRunsTest, EditsKeepEachWordsStyleAndJoinedWordsTakeTheLast)
{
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

    EXPECT_EQ(runs.insert({ 1, 1 }, u" ", true), (Caret { 1, 2 }));
    EXPECT_THAT(described(), ElementsAre("ab/1/0", "cd/1/0", "ef/1/0", "gh/0/0"));
    EXPECT_THAT(reds(), ElementsAre(1, 2, 2, 3));

    EXPECT_EQ(runs.erase_before({ 2, 2 }), (Caret { 2, 1 }));
    EXPECT_EQ(runs.insert({ 0, 2 }, u"x", true), (Caret { 1, 0 }));
    EXPECT_THAT(described(), ElementsAre("ab/1/0", "xcd/1/0", "efgh/0/0"));
    EXPECT_THAT(reds(), ElementsAre(1, 2, 3));
}

}
}

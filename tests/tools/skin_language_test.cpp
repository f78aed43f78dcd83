// The skin's source language, seen through the reader that the device uses.

#include "skin/properties.h"
#include "support/fixture_skin.h"

#include <gmock/gmock.h>

namespace tarvesk::test {
namespace {

using testing::ElementsAre;

class SkinLanguage : public testing::Test {
protected:
    // Gives null when the source has no node called Node. The failure of a load is only recorded,
    // not thrown, so a test goes on and may then use that null.
    const SkinNode* compile(const std::string& source)
    {
        EXPECT_TRUE(skin.load_skin(compile_fixture_skin(device, source), { .dpi = 96 }));
        return skin.find_node(u"Node");
    }

    std::vector<std::u16string> of_children(const SkinNode* node, std::u16string_view key) const
    {
        // Children are numbers that the skin turns into nodes, and their order is kept. The node
        // must not be null.
        std::vector<std::u16string> texts;
        for (const int child : node->children())
            texts.push_back(skin.get_string(skin.node_at(child), key));
        return texts;
    }

    // Declared before the skin, so it is destroyed after it.
    TestDevice device;
    Properties skin;
};

TEST_F(SkinLanguage, InfersTheTypeOfAValueFromItsTagKeyAndForm)
{
    // The same "#abcdef" is text under the key text and under the tag !string. The key id makes a
    // string even of a bare 7, and quotes keep "12" from becoming a number.
    const SkinNode* node = compile(R"yaml(
        Node:
          number: -2147483648
          switch: true
          point: [-32768, 32767]
          color: "#10a0Ff"
          word: Привет
          quoted: "12"
          hash: "#normal"
          id: 7
          text: "#abcdef"
          tagged: !string "#abcdef"
    )yaml");

    // The defaults passed here differ from the expected values, so a value that is missing or of
    // another type fails the test.
    EXPECT_EQ(skin.get_int(node, u"number", 0), INT32_MIN);
    EXPECT_EQ(skin.get_int(node, u"switch", 0), 1);
    EXPECT_EQ(skin.get_point(node, u"point", {}), (IntPair { -32768, 32767 }));
    EXPECT_EQ(skin.get_color(node, u"color", {}), (Rgba { 0x10, 0xA0, 0xFF }));
    const std::pair<const char16_t*, const char16_t*> strings[] = { { u"word", u"Привет" },
        { u"quoted", u"12" }, { u"hash", u"#normal" }, { u"id", u"7" }, { u"text", u"#abcdef" },
        { u"tagged", u"#abcdef" } };
    for (const auto& [key, text] : strings)
        EXPECT_EQ(skin.get_string(node, key), text);
}

TEST_F(SkinLanguage, BothFormsOfAFontGiveOneDescription)
{
    // The short form lists size, bold, italic, underline and then the face, which runs to the end
    // and may have spaces. The last pair shows that a font without a face gets Tahoma.
    const SkinNode* node = compile(R"yaml(
        Node:
          font: {size: 9, bold: true, underline: true, face: Two Words}
          same: !font 9 1 0 1 Two Words
          other: !font {size: 9, italic: true}
          same_as_other: !font 9 0 1 0 Tahoma
    )yaml");

    const auto font = [&](const char16_t* key) { return skin.get_font(node, key, nullptr); };
    EXPECT_EQ(font(u"font"), font(u"same"));
    EXPECT_EQ(font(u"other"), font(u"same_as_other"));
    // Without this, a reader that gave the same font for every key would pass the two checks
    // above.
    EXPECT_NE(font(u"font"), font(u"other"));
}

TEST_F(SkinLanguage, PicturesTakeAnAreaAndMarginsOfOneSharedBitmap)
{
    const SkinNode* node = compile(R"yaml(
        artwork: {sheet: <svg width="30" height="20"/>}
        Node:
          src: sheet
          part: !picture {picture: sheet, area: [10, 5, 20, 15], margins: [1, 2, 3, 4], flag: true}
    )yaml");

    const auto corners = [](const PictureValue& p) { return std::vector { p.p0, p.p1, p.p2, p.p3 }; };
    const PictureValue whole = skin.get_picture(node, u"src");
    const PictureValue part = skin.get_picture(node, u"part");
    // With no area and no margins, the inner corners fall on the outer ones.
    EXPECT_THAT(corners(whole),
        ElementsAre(IntPair { 0, 0 }, IntPair { 0, 0 }, IntPair { 30, 20 }, IntPair { 30, 20 }));
    // The area starts at 10, 5 and is 20 by 15, so it ends at 30, 20. The margins move the inner
    // corners to 10 + 1, 5 + 2 and to 30 - 3, 20 - 4.
    EXPECT_THAT(corners(part),
        ElementsAre(IntPair { 10, 5 }, IntPair { 11, 7 }, IntPair { 27, 16 }, IntPair { 30, 20 }));
    EXPECT_TRUE(part.flag && !whole.flag);
    // Compares addresses: both values must lead to the same bitmap object, not to two equal ones.
    EXPECT_EQ(&*whole.image, &*part.image);
}

TEST_F(SkinLanguage, ANodeOverridesItsTemplatesValuesAndAppendsToItsChildren)
{
    const SkinNode* node = compile(R"yaml(
        constants: {unit: 4, size: [$unit, $(2 * unit)]}
        templates:
          base:
            parameters: {name: ~, greeting: Hello $name}
            text: $greeting
            kept: $size
            replaced: 1
            children: [{id: first}]
          derived:
            parameters: {who: ~}
            use: base
            with: {name: $(who)s}
            children: [{id: second}]
        Node:
          use: derived
          with: {who: cat}
          replaced: costs $$5
          children: [{id: third}]
    )yaml");

    // The node passes who = cat, derived turns it into name = cats, and base puts that into the
    // default of greeting.
    EXPECT_EQ(skin.get_string(node, u"text"), u"Hello cats");
    // A constant may use one given before it: unit is 4, so size is 4 and 2 * 4.
    EXPECT_EQ(skin.get_point(node, u"kept", {}), (IntPair { 4, 8 }));
    EXPECT_EQ(skin.get_string(node, u"replaced"), u"costs $5");
    // The template's number 1 is gone and the value is now a string, so asking for a number gives
    // the default. The $$ in it stood for one dollar sign.
    EXPECT_EQ(skin.get_int(node, u"replaced", -1), -1);
    // Children come from the innermost template outwards, with the node's own last.
    EXPECT_THAT(of_children(node, u"id"), ElementsAre(u"first", u"second", u"third"));
    EXPECT_EQ(skin.find_node(u"templates"), nullptr);
}

TEST_F(SkinLanguage, LoopsRepeatChildrenAndCalculate)
{
    const SkinNode* node = compile(R"yaml(
        constants: {last: 1, sides: [left, right]}
        Node:
          children:
            - {for: {i: -1..$last}, id: $(20 - 2 - (i + 3) * 7 / 2 - -i)}
            - {for: {side: $sides}, id: to_$side}
    )yaml");

    // For i = -1 the sum is 18 - 2 * 7 / 2 - 1 = 10. For 0 it is 18 - 21 / 2 = 8, since 21 / 2 is
    // cut to 10; dividing 7 by 2 first would give 9. For 1 it is 18 - 14 + 1 = 5.
    EXPECT_THAT(of_children(node, u"id"), ElementsAre(u"10", u"8", u"5", u"to_left", u"to_right"));
}

// In UTF-8 the emoji sorts after U+FF21; in UTF-16, which the reader compares, it sorts before.
TEST_F(SkinLanguage, TheReaderFindsEveryNodeAndKeyWhateverItsAlphabet)
{
    compile(R"yaml(
        $name:
          for: {name: [b, "\uFF21", a, "\U0001F600", B, ab, я]}
          id: $name
          "\uFF21": 1
          "\U0001F600": 2
          a: 3
    )yaml");

    // The emoji starts with F0 in UTF-8, after the EF of U+FF21, but with the unit D83D in UTF-16,
    // before FF21. Each name is looked up both as a node and through keys in the same mixed
    // alphabets.
    for (const std::u16string name : { u"b", u"\uFF21", u"a", u"\U0001F600", u"B", u"ab", u"я" }) {
        const SkinNode* node = skin.find_node(name);
        EXPECT_EQ(skin.get_string(node, u"id"), name);
        EXPECT_EQ(skin.get_int(node, u"\uFF21", 0), 1);
        EXPECT_EQ(skin.get_int(node, u"\U0001F600", 0), 2);
        EXPECT_EQ(skin.get_int(node, u"a", 0), 3);
    }
}

TEST_F(SkinLanguage, TheLastPictureThatTheFormatHoldsIsStillReached)
{
    // The range 100..355 makes exactly 256 pictures, and N355 uses the last of them.
    compile(R"yaml(
        artwork: {dot: <svg width="1" height="1"/>}
        N$i: {for: {i: 100..355}, src: {picture: dot, color: "#000$i"}}
    )yaml");

    EXPECT_TRUE(skin.get_picture(skin.find_node(u"N355"), u"src").image->name().ends_with(u"dot-000355"));
}

TEST_F(SkinLanguage, AnEmptySourceIsASkinWithoutNodes)
{
    // The load itself is expected to succeed inside compile(); the null only means that there is
    // no Node.
    EXPECT_EQ(compile(""), nullptr);
    EXPECT_TRUE(skin.is_loaded());
}

}
}

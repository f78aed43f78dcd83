// The board on its own, built from a skin whose numbers the test knows.
#include "keyboard/handheld.h"
#include "skin/properties.h"
#include "support/fixture_skin.h"
#include "ui/skin_errors.h"

namespace tarvesk::test {

namespace {

// 220 x 140: character keys of 20 x 30, whose faces are 17 x 24, and below them a row of function keys of
// 30 x 30. Before that row lies a gap of 20.
const std::string BOARD = R"yaml(
templates:
  face:
    type: node
    border_min: [1, 2]
    border_max: [2, 4]
    children: [{type: image, id: "#label"}]
  key:
    parameters: {width: ~}
    type: button
    design_size: [$width, 0]
    children: [{use: face, id: "#normal"}, {use: face, id: "#pressed"}]
  row:
    parameters: {top: ~}
    type: htable
    anchor_y: MIN_SIDE
    border_min: [0, $top]
    design_size: [0, 30]
  characters:
    parameters: {top: ~}
    use: row
    with: {top: $top}
    children: [{for: {i: 0..10}, use: key, with: {width: 20}, id: $i}]
normal_portrait:
  id: board
  children:
    - {use: characters, with: {top: 0}, id: first}
    - {use: characters, with: {top: 30}, id: second}
    - {use: characters, with: {top: 60}, id: third}
    - use: row
      with: {top: 110}
      id: functional
      children:
        - for: {name: [layout, shift, extra, space, backspace, ctrl, enter]}
          use: key
          with: {width: 30}
          id: $name
)yaml";

struct Form : testing::Test, Handheld {
    KeyboardForm& build(const std::string& source = BOARD, bool landscape = false)
    {
        // The old board goes first, so that none stands on the skin while load_skin replaces it.
        // If the build throws, board stays empty.
        board.reset();
        skin.load_skin(compile_fixture_skin(device, source), get_screen_info());
        board = std::make_unique<KeyboardForm>(skin, u"normal", landscape, settings.zoom_settings);
        board->set_visible(true);
        return *board;
    }

    static PointerEvent down(IntPair point) { return { .x = point.x, .y = point.y, .down = true }; }

    KeyboardSettings settings;
    Properties skin;
    std::unique_ptr<KeyboardForm> board;
};

TEST(FormOfTheShippedSkin, NumbersTheFunctionKeysByOrientation)
{
    Handheld handheld;
    handheld.start();
    const auto ids = [&] {
        std::u16string text;
        for (int index = KeyboardForm::CHARACTER_KEYS; handheld.form().key(index); ++index)
            text += handheld.form().key(index)->id() + u" ";
        return text;
    };
    EXPECT_EQ(ids(), u"enter ctrl backspace space extra shift layout ");
    handheld.rotate();
    EXPECT_EQ(ids(), u"space layout ctrl enter shift backspace extra ");
}

TEST_F(Form, NamesWhatTheSkinLacks)
{
    // BOARD defines only normal_portrait, and the error names the node built from the form's name
    // and the orientation.
    EXPECT_THAT([&] { build(BOARD, true); },
        testing::Throws<nodrex::NodeNotFoundInSkin>(
            testing::Field(&nodrex::NodeNotFoundInSkin::name, u"normal_landscape")));

    // Each row holds a part of BOARD, its replacement, and the parent and child that the error
    // must name. Only the first occurrence is replaced: 0..9 in the template leaves all three
    // character rows without key 10, and the first row is reported. A node of the wrong type
    // counts as missing too.
    const std::array<std::string, 3> cases[] = {
        { "id: second", "id: other", "board second" },
        { "0..10", "0..9", "first 10" },
        { "\"#pressed\"", "other", "0 #pressed" },
        { "type: image", "type: node", "#normal #label" },
        { "type: button", "type: node", "first 0" },
        { "ctrl, ", "", "functional ctrl" },
    };
    for (const auto& [part, replacement, missing] : cases) {
        try {
            // A part that BOARD no longer contains makes replace throw out_of_range, which the
            // handler below does not catch, so a stale row fails.
            build(std::string(BOARD).replace(BOARD.find(part), part.size(), replacement));
            ADD_FAILURE() << "built without " << part;
        } catch (const nodrex::NodeNotFound& error) {
            EXPECT_EQ(make_text(error.parent_id, " ", error.child_id), make_text(missing.c_str()));
        }
    }
}

TEST_F(Form, PutsTheFocusLowOnTheKeyAndPullsItInAtTheEdges)
{
    ASSERT_EQ(build().size(), (IntPair { 220, 140 }));
    // Pairs of a pen and its focus. On character keys the focus lies 20 below the face's top
    // whatever the pen's height: 2 + 20 = 22, 32 + 20 = 52. In the outer columns x may move
    // towards the edge: 18 becomes 9, and 202, 17 short of the last pixel 219, becomes 211, 8
    // short of it. In the function row the height depends on the pen: 112 gives 126, 139 gives
    // 132.
    const std::pair<IntPair, IntPair> cases[] = {
        { { 110, 45 }, { 110, 52 } },
        { { 25, 0 }, { 25, 22 } },
        { { 4, 5 }, { 4, 22 } },
        { { 5, 5 }, { 4, 22 } },
        { { 18, 5 }, { 9, 22 } },
        { { 202, 5 }, { 211, 22 } },
        { { 213, 5 }, { 215, 22 } },
        { { 216, 5 }, { 216, 22 } },
        { { 100, 112 }, { 100, 126 } },
        { { 100, 139 }, { 100, 132 } },
    };
    for (const auto& [stylus, focus] : cases) {
        ASSERT_TRUE(board->press_pointer(down(stylus)));
        EXPECT_EQ(board->focus(), focus) << testing::PrintToString(stylus);
        EXPECT_EQ(board->focus_offset(), focus - stylus);
    }
}

TEST_F(Form, APenDownSkipsGapsAndDisabledKeysButASlideDoesNot)
{
    // Key 1 covers x from 20 to 39, so a pen at 30 meets the disabled key. The pen-down refused in
    // the gap, y 90 to 109, leaves key 0 current.
    build().key(1)->set_enabled(false);
    EXPECT_FALSE(board->press_pointer(down({ 30, 10 })));
    EXPECT_TRUE(board->press_pointer(down({ 10, 10 })));
    EXPECT_FALSE(board->press_pointer(down({ 10, 100 })));
    EXPECT_EQ(board->current_key(), 0);

    board->track_pointer(down({ 30, 10 }));
    // An empty event leaves the key as the slide set it, though that key is disabled.
    board->press_pointer({});
    EXPECT_EQ(board->current_key(), 1);
    board->track_pointer(down({ 10, 100 }));
    EXPECT_EQ(board->current_key(), KeyboardForm::NO_KEY);
}

TEST_F(Form, KeepsAnArrowInThePlaceOfTheSettingsKey)
{
    build(BOARD + "artwork: {dot: <svg width=\"2\" height=\"2\"/>}\nleft_normal: {src: dot}\n");
    // Three rows of 11 make 33 character keys. A layout of 32 characters is refused, and not even
    // the first label gets its picture.
    EXPECT_FALSE(board->apply_layout(std::u16string(32, u'←'), u"", false));
    EXPECT_EQ(board->key_label(0, true)->picture(), PictureValue());
    EXPECT_TRUE(board->apply_layout(std::u16string(33, u'←'), u"", false));
    EXPECT_NE(board->key_label(SETTINGS_KEY, true)->picture(), PictureValue());
}

}

}

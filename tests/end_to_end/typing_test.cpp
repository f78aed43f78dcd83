// The installed panel and keyboard, typing into a real terminal.
#include "end_to_end/handheld.h"
#include "platform/utf8.h"
#include "system/rect.h"

#include <gmock/gmock.h>
#include <thread>

namespace tarvesk::test {
namespace {

using Direction = Handheld::Direction;

// Types with the pen on the installed keyboard and compares the result with the line that the
// terminal receives, which is why each sequence ends in a newline or a stroke down. The tests with
// a Setup run on three screens, each time with a new Handheld. The rotation and ending tests build
// their own, one for a desktop that can turn and one for each signal.
struct Setup {
    const char* name;
    HandheldOptions options;
};

class TypingTest : public testing::TestWithParam<Setup> {
protected:
    Handheld handheld { INSTALLED_DEVICE, GetParam().options };
};

TEST_P(TypingTest, TapsAndStrokesArriveInTwoAlphabets)
{
    handheld.type(u"english", u"Hello,");
    handheld.stroke(Direction::Right);
    handheld.tap_key(u"layout");
    // The stroke up makes the first letter a capital, and the one to the left takes back the
    // second "р", so "мирр" arrives as "Мир".
    handheld.stroke(Direction::Up);
    handheld.type(u"russian", u"мирр");
    handheld.stroke(Direction::Left);
    handheld.stroke(Direction::Down);
    EXPECT_EQ(handheld.terminal().next_line(), "Hello, Мир");

    // Ctrl+C by the Russian letter on that key, then a digit and an arrow.
    handheld.tap_key(u"ctrl");
    handheld.type(u"russian", u"с");
    handheld.tap_key(u"extra");
    handheld.type_symbols(u"7←\n");
    // An octal escape ends after three digits, so this is the character 3, which Ctrl+C sends,
    // then the digit 7, then the escape sequence of the left arrow.
    EXPECT_EQ(handheld.terminal().next_line(), "\0037\033[D");

    // The line can be complete before the last key is let go, so this waits instead of looking
    // once.
    EXPECT_TRUE(wait_until([&] { return !handheld.user().is_any_key_down(); }));
    EXPECT_EQ(handheld.panel().errors(), "");
}

TEST_P(TypingTest, NeitherTheMagnifierNorTheBarTakesTheFocus)
{
    handheld.hold(u"english", u'g');
    const RECT magnifier = handheld.await_magnifier();
    // The bottom of a RECT lies just outside it, so equal values mean that the two windows touch
    // without overlapping.
    EXPECT_EQ(magnifier.bottom, handheld.keyboard_rect().top);
    EXPECT_EQ(handheld.user().focus(), handheld.terminal().window());
    handheld.user().release();

    handheld.tap_panel_button();
    await("the keyboard to go", [&] { return platform::is_empty(handheld.keyboard_rect()); });
    handheld.tap_panel_button();
    handheld.await_keyboard();
    // The "g" was typed by the release above and still waits in the unfinished line, so this "o"
    // completes "go".
    handheld.type(u"english", u"o\n");
    EXPECT_EQ(handheld.terminal().next_line(), "go");
}

// X tells of the pointer once as it jumps onto the key, and nothing while it rests there, which is long
// enough for the key under the pen to be the one typed. The way runs aslant, so that it is no stroke.
TEST_P(TypingTest, AQuickSlideAndARestTypeTheKeyUnderThePen)
{
    using namespace std::chrono_literals;
    handheld.hold(u"english", u'e');
    std::this_thread::sleep_for(900ms);
    handheld.move_onto(u"english", u'g');
    std::this_thread::sleep_for(300ms);
    handheld.user().release();
    handheld.type(u"english", u"\n");
    // A line of "g" alone also shows that the "e", where the pen came down, was not typed.
    EXPECT_EQ(handheld.terminal().next_line(), "g");
}

INSTANTIATE_TEST_SUITE_P(Screens, TypingTest,
    testing::Values(Setup { "Portrait", {} }, Setup { "DenseLandscape", { { 640, 480 }, 192 } },
        Setup { "DesktopWithOpenbox", { { 1024, 768 }, 96, Desktop::Openbox } }),
    [](const auto& info) { return info.param.name; });

TEST(RotationTest, TheKeyboardFollowsTheScreen)
{
    Handheld handheld(INSTALLED_DEVICE, { .desktop = Desktop::Rotatable });
    // Turning back to "normal" makes the same running panel follow a second change.
    for (const char* orientation : { "left", "normal" }) {
        handheld.rotate(orientation);
        handheld.await_keyboard();
        EXPECT_EQ(handheld.keyboard_rect().right, handheld.user().screen().right);
        handheld.type(u"english", u"quiz\n");
        EXPECT_EQ(handheld.terminal().next_line(), "quiz");
    }
}

TEST(EndingTest, ASignalEndsThePanelInOrder)
{
    for (const int signal : { SIGTERM, SIGINT }) {
        Handheld handheld(INSTALLED_DEVICE, {});
        // Taken before anything is typed, so that the comparison below shows whether the panel put
        // back what it changed.
        const std::vector<XId> keymap = handheld.user().keymap();
        handheld.tap_key(u"layout");
        handheld.type(u"russian", u"Да\n");
        EXPECT_EQ(handheld.terminal().next_line(), "Да");
        handheld.device().switch_log(true);
        handheld.hold(u"russian", u'ж');
        handheld.await_magnifier();

        // The signal comes with the pen down and the magnifier up. The panel still has to exit
        // with 0, leave no key down and restore the keymap.
        handheld.panel().send_signal(signal);
        EXPECT_EQ(handheld.panel().wait(), 0) << handheld.panel().errors();
        EXPECT_FALSE(handheld.user().is_any_key_down());
        EXPECT_EQ(handheld.user().keymap(), keymap);
        // The three names have to occur in this order, with anything between them.
        EXPECT_THAT(platform::to_utf8(handheld.device().read_text("Temp/input-panel.txt")),
            testing::ContainsRegex("Hiding.*deselect.*MyIInputMethod::Release"));
    }
}

}
}

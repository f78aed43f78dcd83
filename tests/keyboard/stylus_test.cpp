// Sliding, strokes and the key repeat.
#include "keyboard/handheld.h"
#include "keyboard/stroke.h"
#include "platform/utf8.h"

namespace tarvesk::test {

namespace {

struct Stylus : testing::Test, Handheld {
    void SetUp() override { start(); }

    // Events that the test wants in an order that no stylus produces.
    void send(UINT message, IntPair point = {})
    {
        SendMessage(keyboard_application->main_window(), message, 0, MAKELONG(point.x, point.y));
    }

    void flick(IntPair from, IntPair travel, DWORD milliseconds)
    {
        press(from);
        screen.advance(milliseconds);
        for (int count = 0; count < 8; ++count)
            move(from + travel);
        lift();
    }
};

TEST_F(Stylus, SlidingMovesThePressAndLiftingTypesIt)
{
    press(centre_of(u"q"));
    EXPECT_TRUE(is_pressed(u"q"));
    slide(centre_of(u"d"));
    EXPECT_TRUE(is_pressed(u"d") && !is_pressed(u"q"));
    EXPECT_EQ(typed(), "");
    lift();
    EXPECT_FALSE(is_pressed(u"d"));
    EXPECT_EQ(typed(), "d");
}

TEST_F(Stylus, SlidingOffTheBoardTypesNothingAndLeavesShiftShowing)
{
    type(u"shift");
    press(centre_of(u"shift"));
    slide(centre_of(u"shift") + IntPair { 0, 30 });
    lift();
    EXPECT_TRUE(is_pressed(u"shift"));

    press(centre_of(u"shift"));
    slide(centre_of(u"Z"));
    EXPECT_TRUE(is_pressed(u"shift"));
    lift();
    EXPECT_EQ(typed(), "Z");
}

TEST_F(Stylus, MovesAreSmoothed)
{
    // The focus stays where the stylus came down, so its offset gives the smoothed point away.
    const IntPair left = form().key(index_of(u"space"))->position() + IntPair { 0, 10 };
    press(left);
    for (const int expected : { 10, 14, 17, 18 }) {
        move(left + IntPair { 20, 0 });
        EXPECT_EQ((form().focus() - form().focus_offset() - left), (IntPair { expected, 0 }));
    }
}

TEST_F(Stylus, ASlipWhileLiftingDoesNotChangeTheKey)
{
    for (const auto& [slip_lasts, expected] : { std::pair { 60, "f" }, std::pair { 70, "g" } }) {
        press(centre_of(u"f"));
        screen.advance(300);
        move(centre_of(u"f"));
        screen.advance(slip_lasts);
        for (int count = 0; count < 8; ++count)
            move(centre_of(u"g") + IntPair { 8, 0 });
        EXPECT_TRUE(is_pressed(u"g"));
        lift();
        EXPECT_EQ(typed(), expected);
    }
}

TEST_F(Stylus, AStrokeMustExceedBothThresholds)
{
    struct Case {
        IntPair travel;
        double seconds;
        std::string_view key;
    };
    const Case cases[] = {
        { { 40, 0 }, 0.05, "space" },
        { { 40, 0 }, 0.1, "" },
        { { -40, 9 }, 0.05, "backspace" },
        { { -40, 10 }, 0.05, "" },
        { { 75, 0 }, 0.125, "" },
        { { 76, 0 }, 0.125, "space" },
        { { 5, 30 }, 0.05, "enter" },
        { { 5, 25 }, 0.05, "" },
        { { -5, -30 }, 0.05, "shift" },
        { { 0, -75 }, 0.25, "" },
        { { 31, 0 }, 0.0, "space" },
        { { 0, 0 }, 0.0, "" },
    };
    const ZoomSettings defaults;
    for (const Case& stroke : cases) {
        EXPECT_EQ(platform::to_utf8(recognise_stroke(stroke.travel, stroke.seconds, defaults).value_or(u"")),
            stroke.key)
            << stroke.travel.x << " " << stroke.travel.y << " in " << stroke.seconds;
    }

    // A press of no time at all counts as a millisecond, not as infinitely fast.
    ZoomSettings strict;
    strict.stroke_speed.x = 40'000;
    EXPECT_FALSE(recognise_stroke({ 40, 0 }, 0.0, strict));
    EXPECT_TRUE(recognise_stroke({ 41, 0 }, 0.0, strict));
}

TEST_F(Stylus, StrokesStandForKeys)
{
    const IntPair middle = centre_of(u"g");
    flick(middle, { 60, 0 }, 50);
    flick(middle, { -60, 0 }, 0);
    flick(middle, { 0, 40 }, 50);
    flick(middle, { 0, -80 }, 50);
    EXPECT_FALSE(is_pressed(u"G"));
    EXPECT_EQ(type(u"Q"), "<space><back><enter>Q");
}

TEST_F(Stylus, APressBesideTheKeysOwesNothingToThePreviousOne)
{
    const IntPair beside = { 100, form().size().y + 10 };
    MoveWindow(panel_window, 0, 0, form().size().x, beside.y + 10, TRUE);
    input_method->ReceiveSipInfo(nullptr);

    tap({ beside.x, 5 });
    EXPECT_EQ(typed().size(), 1U);
    tap(beside);
    EXPECT_EQ(typed(), "") << "taken for a stroke from the last key";

    type(u"backspace");
    hold(beside, 2000);
    EXPECT_EQ(typed(), "") << "the last key repeated";

    // A press beside the keys arms no repeat, even for a key that it slides onto.
    type(u"backspace");
    press(beside);
    slide(centre_of(u"backspace"));
    screen.advance(2000);
    lift();
    EXPECT_EQ(typed(), "<back>") << "repeated from the timer of the last tap";

    flick(beside, { 60, 0 }, 50);
    EXPECT_EQ(typed(), "<space>") << "timed from the last key";

    type(u"q");
    press(beside);
    SetCapture(panel_window);
    EXPECT_EQ(typed(), "") << "the last key typed again";
}

TEST_F(Stylus, APressBesideTheKeysZoomsAroundItself)
{
    start("board_style flat_zoom");
    const IntPair beside = { 100, form().size().y + 10 };
    MoveWindow(panel_window, 0, 0, form().size().x, beside.y + 10, TRUE);
    input_method->ReceiveSipInfo(nullptr);

    // A press high on a key, whose focus then lies well below the stylus.
    const Widget& key = *form().key(index_of(u"g"));
    hold(key.position() + IntPair { key.size().x / 2, 1 }, FULL_ZOOM);
    ASSERT_GT(form().focus_offset().y, 10);
    EXPECT_EQ(typed(), "g");

    press(beside);
    screen.advance(40);
    EXPECT_EQ(keyboard_application->zoom(), 1.0) << "the zoom came without its delay";
    screen.advance(FULL_ZOOM);
    ASSERT_EQ(keyboard_application->zoom(), 2.0);

    // At the full zoom the board's point under the stylus lies half-way between it and the press.
    const IntPair low_on_g = key.position() + IntPair { key.size().x / 2, key.size().y - 2 };
    slide(low_on_g + low_on_g - beside);
    lift();
    EXPECT_EQ(typed(), "g") << "zoomed around the focus of the last key";
}

TEST_F(Stylus, EventsOutOfOrderSendNothingOfTheirOwn)
{
    const auto stray_events = [&] {
        send(WM_MOUSEMOVE, centre_of(u"w"));
        send(WM_LBUTTONUP);
        send(WM_CAPTURECHANGED);
    };
    stray_events();
    type(u"q");
    stray_events();
    EXPECT_EQ(typed(), "");

    press(centre_of(u"a"));
    tap(centre_of(u"s"));
    EXPECT_FALSE(is_pressed(u"a"));
    EXPECT_EQ(typed(), "s");
}

TEST_F(Stylus, LosingTheCaptureEndsThePressLikeAPenUp)
{
    start("board_style i_zoom");
    press(centre_of(u"q"));
    screen.advance(FULL_ZOOM);
    SetCapture(panel_window);
    EXPECT_EQ(typed(), "q");
    EXPECT_FALSE(magnifier_visible());
}

TEST_F(Stylus, AHeldBackspaceRepeatsWithoutTheMagnifier)
{
    start("board_style glass_zoom");
    press(centre_of(u"backspace"));
    screen.advance(1049);
    EXPECT_EQ(typed(), "");
    EXPECT_TRUE(magnifier_visible());

    screen.advance(1);
    EXPECT_EQ(typed(), "<back>");
    screen.advance(300);
    EXPECT_EQ(typed(), "<back><back>");
    EXPECT_FALSE(magnifier_visible());

    lift();
    screen.advance(1000);
    EXPECT_EQ(typed(), "<back>");
}

TEST_F(Stylus, SlidingToAnotherKeyStartsTheWaitForTheRepeatAnew)
{
    for (const std::string style : { "simple", "i_zoom" }) {
        start("board_style " + style);
        type(u"extra");
        press(centre_of(LEFT_ARROW_KEY));
        screen.advance(1100);
        slide(centre_of(LEFT_ARROW_KEY + 1));
        screen.advance(400);
        EXPECT_EQ(typed(), "<left>");
        EXPECT_EQ(magnifier_visible(), style != "simple");
        screen.advance(200);
        EXPECT_EQ(typed(), "<down>");
        lift();
        typed();
    }
}

TEST_F(Stylus, OtherKeysDoNotRepeat)
{
    for (const std::u16string_view key : { u"q", u"space", u"enter" })
        hold(centre_of(key), 1300);
    EXPECT_EQ(typed(), "q<space><enter>");

    // Nor does the settings key when it has taken an arrow's place.
    start("settings_id " + std::to_string(LEFT_ARROW_KEY));
    type(u"extra");
    device.switch_log(true);
    press(centre_of(LEFT_ARROW_KEY));
    screen.advance(1300);
    EXPECT_THAT(device.log(), testing::Not(testing::HasSubstr("execute_file")));
    lift();
    EXPECT_THAT(device.log(), testing::HasSubstr("execute_file"));
}

}

}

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

    // In three steps at the end of the time, as a mouse tells of a quick move.
    void flick(IntPair from, IntPair travel, DWORD milliseconds)
    {
        press(from);
        screen.advance(milliseconds);
        move_in_steps(from + travel, 3, 0);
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

// Once the pen rests, the smoothing has it on its own pixel, whichever way it came from; and a step of one
// pixel is seen at once, as far as the smoothing lets it.
TEST_F(Stylus, APenAtRestIsSeenOnItsOwnPixel)
{
    const IntPair middle = form().key(index_of(u"space"))->position() + IntPair { 30, 12 };
    const auto seen = [&] { return form().focus() - form().focus_offset(); };
    for (const IntPair from : { IntPair { 20, 0 }, IntPair { -20, 0 }, IntPair { 0, 7 }, IntPair { 0, -7 },
             IntPair { 1, 0 }, IntPair { -1, 0 }, IntPair { 0, 1 }, IntPair { 0, -1 } }) {
        press(middle + from);
        screen.advance(100);
        move(middle);
        if (std::abs(from.x) + std::abs(from.y) == 1) {
            EXPECT_EQ(seen(), middle) << "a step of one pixel from " << testing::PrintToString(from);
        }
        screen.advance(100);
        EXPECT_EQ(seen(), middle) << "from " << testing::PrintToString(from);
        lift();
    }
    EXPECT_EQ(typed(), "<space><space><space><space><space><space><space><space>");
}

// After a rest the smoothing has both of its points on the pen, as if it had gone on being told where the pen
// rests, so the next move is smoothed from there.
TEST_F(Stylus, AMoveAfterARestIsSmoothedFromThePenAtRest)
{
    const IntPair middle = form().key(index_of(u"space"))->position() + IntPair { 30, 12 };
    press(middle);
    screen.advance(100);
    move(middle + IntPair { 1, 0 });
    screen.advance(100);
    move(middle + IntPair { 6, 0 });
    EXPECT_EQ(form().focus() - form().focus_offset(), (middle + IntPair { 4, 0 }));
    lift();
}

// The place is told again only while the smoothing trails a pen that is down.
TEST_F(Stylus, TheRestingPenIsToldAgainOnlyWhileItIsDown)
{
    const HWND window = keyboard_application->main_window();
    const auto stop_telling = [&] { return KillTimer(window, kbApplication::FEED_TIMER) != FALSE; };
    press(centre_of(u"g"));
    move(centre_of(u"g") + IntPair { 40, 0 });
    EXPECT_TRUE(stop_telling());
    lift();

    press(centre_of(u"g"));
    move(centre_of(u"g") + IntPair { 40, 0 });
    lift();
    EXPECT_FALSE(stop_telling()) << "after the lift";

    // A pen-down that follows a lost pen-up has not moved yet.
    press(centre_of(u"g"));
    move(centre_of(u"g") + IntPair { 40, 0 });
    press(centre_of(u"d"));
    EXPECT_FALSE(stop_telling()) << "after a pen-down without a pen-up";
    lift();
}

// The key is the one that the pen was on a moment before the lift, or the one that it came down on when the
// press is younger than that moment.
TEST_F(Stylus, ASlipWhileLiftingDoesNotChangeTheKey)
{
    using Moves = std::vector<std::pair<DWORD, IntPair>>; // Each this long after the one before.
    struct Slip {
        IntPair from;
        Moves moves;
        DWORD before_lift;
        std::string_view expected;
    };
    const IntPair e = centre_of(u"e");
    const IntPair r = centre_of(u"r");
    Moves onto_r_and_further;
    for (int step = 1; step <= 5; ++step)
        onto_r_and_further.emplace_back(20, e + divide_point(scale_point(r - e, step), 5));
    onto_r_and_further.emplace_back(500, centre_of(u"y"));
    const IntPair near_right_of_e = form().key(index_of(u"e"))->position() + IntPair { 19, 10 };
    const IntPair beside_g = centre_of(u"g") + IntPair { 8, 0 };

    const Slip slips[] = {
        { centre_of(u"f"), { { 300, beside_g } }, 60, "f" },
        { centre_of(u"f"), { { 300, beside_g } }, 70, "g" },
        { e, onto_r_and_further, 16, "r" },
        { near_right_of_e, { { 60, r } }, 20, "e" },
    };
    for (const std::string style : { "simple", "glass_zoom", "i_zoom" }) {
        start("board_style " + style);
        for (const Slip& slip : slips) {
            press(slip.from);
            for (const auto& [after, point] : slip.moves) {
                screen.advance(after);
                move(point);
            }
            screen.advance(slip.before_lift);
            lift();
            EXPECT_EQ(typed(), slip.expected) << style << ", lifted " << slip.before_lift << " ms after";
        }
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

// A stroke is the pen's way on the screen, whatever the flat zoom has made of the board, unless the board is
// enlarged: then the press point moves along with the board.
TEST(Strokes, AreMeasuredOnTheScreenUnlessTheBoardIsEnlarged)
{
    struct Case {
        Display display;
        std::string settings;
        DWORD hold;
        IntPair travel; // At 96 dpi.
        DWORD moving;
        int moves;
        const char16_t* key;
        std::string_view expected; // With an a typed after it.
    };
    const std::string at_once = "board_style flat_zoom\nzooms_count_to_disable_delay 0\nzoom_scale ";
    const std::string slowly = "board_style flat_zoom\nzoom_scale ";
    const IntPair up = { 0, -200 };
    const Case cases[] = {
        // Slowly off the top.
        { PORTRAIT, slowly + "0.5", 700, up, 200, 10, u"d", "a" },
        { PORTRAIT, slowly + "0.25", 700, up, 200, 10, u"d", "a" },
        { PORTRAIT, "board_style simple", 700, up, 200, 10, u"d", "a" },
        // A tap that slips.
        { PORTRAIT, at_once + "0.062500", 40, { 3, 0 }, 0, 1, u"g", "ga" },
        { PORTRAIT, at_once + "0.062500", 40, { 2, 0 }, 0, 1, u"g", "ga" },
        { PORTRAIT, at_once + "0.25", 40, { 3, 0 }, 0, 1, u"g", "ga" },
        { PORTRAIT, at_once + "2", 40, { 3, 0 }, 0, 1, u"g", "ga" },
        // Flicks.
        { PORTRAIT, at_once + "0.5", 0, { 60, 0 }, 48, 3, u"g", "<space>a" },
        { PORTRAIT, at_once + "0.062500", 0, { 0, -80 }, 48, 3, u"g", "A" },
        { DENSE_PORTRAIT, at_once + "0.5", 0, { 60, 0 }, 48, 3, u"g", "<space>a" },
        { DENSE_PORTRAIT, at_once + "0.062500", 0, { 0, -80 }, 48, 3, u"g", "A" },
        { DENSE_PORTRAIT, "board_style simple", 0, { 0, -80 }, 48, 3, u"g", "A" },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message()
            << row.display.dpi << " dpi, " << row.settings << ", " << testing::PrintToString(row.travel)
            << " in " << row.moving << " ms");
        Handheld handheld(row.display);
        handheld.start(row.settings);
        const IntPair from = handheld.centre_of(row.key);
        const int a = handheld.index_of(u"a");
        const IntPair travel = scale_point(row.travel, row.display.dpi / 96.0);
        handheld.press(from);
        handheld.screen.advance(row.hold);
        handheld.move_in_steps(from + travel, row.moves, row.moving / row.moves);
        handheld.lift();
        handheld.tap(handheld.centre_of(a));
        EXPECT_EQ(handheld.typed(), row.expected);
    }
}

// On an enlarged board a stroke is the pen's way through the stretch, also where the pen has left what is
// drawn: no key lies there, but the board's measure goes on. So a short flick that leaves the keyboard's
// window at the bottom, or the magnifier's strip at the top, is no stroke.
TEST(Strokes, OnAnEnlargedBoardGoOnBeyondWhatIsDrawn)
{
    struct Case {
        const char* scale;
        const char16_t* key;
        // From low on the key towards the window's bottom, or from high on it towards the strip's top.
        bool down;
        int beyond; // Pixels beyond that edge.
    };
    const Case cases[] = { { "3", u"v", true, 6 }, { "3", u"v", true, -4 }, { "2", u"v", true, 6 },
        { "3", u"t", false, 5 }, { "2", u"t", false, 5 } };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message()
            << "zoom_scale " << row.scale << ", from " << platform::to_utf8(row.key) << ", " << row.beyond
            << " px beyond the edge");
        Handheld handheld;
        handheld.start(
            std::string(
                "board_style flat_zoom\nzooms_count_to_disable_delay 0\nmin_time_for_press 0\nzoom_scale ")
            + row.scale);
        const Widget& key = *handheld.form().key(handheld.index_of(row.key));
        const int a = handheld.index_of(u"a");
        const int x = key.position().x + key.size().x / 2;
        const IntPair from = { x, row.down ? key.position().y + key.size().y - 3 : key.position().y + 2 };
        handheld.press(from);
        ASSERT_EQ(keyboard_application->zoom(), std::stod(row.scale));
        RECT strip;
        GetWindowRect(keyboard_application->magnifier_window(), &strip);
        const int edge =
            row.down ? handheld.form().size().y - 1 + row.beyond : strip.top - strip.bottom - row.beyond;
        handheld.move_in_steps({ x, edge }, 8, 3);
        handheld.screen.advance(25);
        handheld.lift();
        handheld.tap(handheld.centre_of(a));
        EXPECT_EQ(handheld.typed(), platform::to_utf8(row.key) + "a");
    }
}

}

}

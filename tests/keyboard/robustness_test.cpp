// Nonsense in the settings, and events in no sensible order. Much of the checking is the sanitizers'.
#include "keyboard/handheld.h"
#include "keyboard/usable_settings.h"

#include <limits>
#include <random>

namespace tarvesk::test {

namespace {

const std::string STYLES[] = { "simple", "flat_zoom", "glass_zoom", "i_zoom" };

// Gives 54 lines with one key each: seven values for six keys and six pairs for two.
std::vector<std::string> hostile_lines()
{
    std::vector<std::string> lines;
    for (const char* key : { "zoom_scale ", "zoom_power ", "animation_time ", "glass_radius ",
             "repeat_delay ", "last_movement_ignore " }) {
        // The last two, an endless number and no number, are refused by the reader, which stops there.
        for (const char* value : { "0", "1", "-3", "1e-9", "1e300", "-1e999", "0e999" })
            lines.push_back(std::string(key) + value);
    }
    for (const char* key : { "glass_zoom_window_size ", "stroke_distance " }) {
        for (const char* value : { "0 0", "-90 90", "90 0", "1 1", "2147483647 2147483647", "2 100000" })
            lines.push_back(std::string(key) + value);
    }
    return lines;
}

struct HostileSettings : testing::TestWithParam<std::string>, Handheld { };

TEST_P(HostileSettings, LeaveTheKeyboardWorkingAndTheFileAlone)
{
    for (const std::string& line : hostile_lines()) {
        SCOPED_TRACE(line);
        // The hostile line comes last, so a refusal there costs none of the lines before it. The
        // stroke speed is out of the pen's reach, or the sweep below could count as the stroke for
        // shift and turn the g into G.
        start("board_style " + GetParam() + "\nzoom_show_delay 0.01\nstroke_speed 2147483647 2147483647\n"
            + line);
        // By now the file has been completed.
        const std::string file = device.read_bytes(PRODUCT / "settings.txt");

        press({ 0, 0 });
        screen.advance(160);
        move({ 30000, 30000 });
        move({ -30000, -30000 });
        lift();
        // Whatever the sweep typed is thrown away, so the next check sees the g alone.
        typed();
        // 160 ms is well past the 10 ms of zoom_show_delay, so the magnifier has had its chance to
        // appear with the hostile value.
        hold(centre_of(u"g"), 160);
        EXPECT_EQ(typed(), "g");
        EXPECT_FALSE(magnifier_visible());
        show();
        EXPECT_EQ(device.read_bytes(PRODUCT / "settings.txt"), file);
    }
}

INSTANTIATE_TEST_SUITE_P(
    , HostileSettings, testing::ValuesIn(STYLES), [](const auto& info) { return info.param; });

// No file can hold these numbers any more, but nothing else stops a caller from setting them.
TEST(UsableSettings, TakeNumbersThatAreNoneOrEndlessIntoRange)
{
    constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
    constexpr double ENDLESS = std::numeric_limits<double>::infinity();
    // Needed before the settings, whose constructor reads the settings file and writes it when it
    // is missing.
    const TestDevice device;
    ZoomSettings settings;
    const auto zoom_scale = [&](double value) {
        settings.zoom_scale = value;
        return usable_zoom_scale(settings);
    };
    const auto repeat_interval = [&](double value) {
        settings.repeat_interval = value;
        return usable_repeat_interval(settings);
    };
    const auto glass_radius = [&](double value) {
        settings.glass_radius = value;
        return usable_glass_radius(settings);
    };

    // No zoom rather than none that can be aimed at; shrinking stops where a key keeps a pixel.
    EXPECT_EQ(zoom_scale(NOT_A_NUMBER), 1.0);
    EXPECT_EQ(zoom_scale(-ENDLESS), 1.0);
    EXPECT_EQ(zoom_scale(0.0), 1.0);
    EXPECT_EQ(zoom_scale(ENDLESS), 32.0);
    EXPECT_EQ(zoom_scale(1e-9), 1.0 / 16);
    EXPECT_EQ(zoom_scale(0.5), 0.5);

    // The bounds are 0.03 and 3600 seconds, and a value that is no number gets the lower one.
    EXPECT_EQ(repeat_interval(NOT_A_NUMBER), 0.03);
    EXPECT_EQ(repeat_interval(-ENDLESS), 0.03);
    EXPECT_EQ(repeat_interval(ENDLESS), 3600.0);
    EXPECT_EQ(repeat_interval(0.15), 0.15);

    // The radius keeps its sign and is limited in size, to a million either way.
    EXPECT_EQ(glass_radius(NOT_A_NUMBER), 1e6);
    EXPECT_EQ(glass_radius(ENDLESS), 1e6);
    EXPECT_EQ(glass_radius(-ENDLESS), -1e6);
    EXPECT_EQ(glass_radius(-50.0), -50.0);
}

TEST(HostileRepeat, DoesNotFlood)
{
    Handheld handheld;
    for (const std::string interval : { "0", "-1", "0.000001", "0e999", "-1e999" }) {
        handheld.start("repeat_delay -1\nrepeat_interval " + interval);
        handheld.panel.calls.clear();
        handheld.hold(handheld.centre_of(u"backspace"), 1000);
        // Two calls are counted as one key. The shortest interval of 0.03 s fits about 33 times
        // into the 1000 ms, and the default of 0.15 s, which stays when 0e999 or -1e999 is
        // refused, about 6 times.
        EXPECT_THAT(handheld.panel.calls.size() / 2, testing::AllOf(testing::Gt(5U), testing::Lt(40U)))
            << interval;
    }
}

struct Exceptions : testing::TestWithParam<std::string>, Handheld { };

TEST_P(Exceptions, LeaveNeitherTheKeyRepeatNorTheWindowProcedureNorTheMagnifier)
{
    start("board_style " + GetParam());
    // Taken before anything fails, as the picture to which the screen must return.
    const std::vector<Pixel> idle = screen.pixels();
    panel.out_of_memory = true;
    // Backspace fails while it repeats; space fails as the stylus goes up, with the magnifier shown.
    EXPECT_NO_THROW(hold(centre_of(u"backspace"), 1300));
    EXPECT_NO_THROW(hold(centre_of(u"space"), FULL_ZOOM));
    EXPECT_FALSE(magnifier_visible());
    screen.advance(200);
    EXPECT_TRUE(screen.pixels() == idle) << "something is still painted";

    panel.out_of_memory = false;
    EXPECT_EQ(type(u"backspace q"), "<back>q");
}

INSTANTIATE_TEST_SUITE_P(
    , Exceptions, testing::ValuesIn(STYLES), [](const auto& info) { return info.param; });

// Two input methods take turns in one panel.
class Storm : public testing::TestWithParam<unsigned>, public Handheld {
public:
    // Of the seeds 1 to 6 only 4 runs on the dense display.
    Storm()
        : Handheld(GetParam() % 4 == 0 ? DENSE_PORTRAIT : PORTRAIT)
    {
    }

    void use_stylus()
    {
        // Points go up to 20 pixels past the left, right and top edges, but down only to about the
        // middle of the screen: a width of 240 gives -20 to 259.
        const IntPair point = { below(GetSystemMetrics(SM_CXSCREEN) + 40) - 20,
            below(GetSystemMetrics(SM_CYSCREEN) / 2) - 20 };
        switch (below(6)) {
        case 0:
            return press(point);
        case 1:
            return lift();
        case 2:
            return screen.advance(below(250));
        case 3:
            return tap(point);
        default:
            return move(point);
        }
    }

    void call_from_panel()
    {
        IMINFO info;
        // The table is rebuilt for each call and just one entry is run, picked at random. Entries
        // may end the selection, take the callback away or exchange the two input methods while a
        // press is still going on.
        const std::function<void()> calls[] = {
            [&] { input_method->Select(panel_window); },
            [&] { input_method->Select(below(2) ? panel_window : nullptr); },
            [&] { input_method->Deselect(); },
            [&] { input_method->Hiding(); },
            [&] { input_method->GetInfo(&info); },
            [&] { input_method->ReceiveSipInfo(nullptr); },
            [&] { input_method->RegisterCallback(below(4) ? &panel : nullptr); },
            [&] { show(); },
            [&] { rotate(); },
            [&] { screen.resize(GetSystemMetrics(SM_CYSCREEN), GetSystemMetrics(SM_CXSCREEN)); },
            [&] { ShowWindow(panel_window, SW_HIDE); },
            [&] { SetCapture(panel_window), ReleaseCapture(); },
            [&] { std::swap(input_method, other); },
            [&] { other = create_input_method(); },
            [&] { start(random_settings()); },
            [&] { write_settings(random_settings()), show(); },
            [&] {
                enable_layouts({ below(2) ? u"russian" : u"missing", u"german" });
            },
        };
        calls[below(std::size(calls))]();
    }

    std::string random_settings()
    {
        return "board_style " + STYLES[below(std::size(STYLES))] + "\nzoom_show_delay 0.05\nrepeat_delay 0.2"
            + "\nglass_zoom_window_size " + std::to_string(below(140)) + " " + std::to_string(below(140));
    }

    int below(size_t limit) { return static_cast<int>(random() % limit); }

    // Seeded with the test's parameter, so a failing storm can be run again by its seed.
    std::mt19937 random { GetParam() };
    ComPointer<IInputMethod> other;
};

TEST_P(Storm, LeavesNoKeyDownAndNoMagnifier)
{
    start(random_settings());
    other = create_input_method();
    int magnified = 0;
    for (int step = 0; step < 1500; ++step) {
        if (below(10) == 0)
            call_from_panel();
        else
            use_stylus();
        magnified += magnifier_visible();
        ASSERT_THAT(panel.keys_down, testing::IsEmpty()) << "at step " << step;
        // On every 25th step the comma lifts the stylus first and then looks for the magnifier. On
        // the steps between, the first half is true and nothing is lifted.
        ASSERT_TRUE(step % 25 != 0 || (lift(), !magnifier_visible())) << "at step " << step;
    }
    // Unless a magnifier was shown and a key typed at least once, the checks above would have
    // proved nothing.
    EXPECT_GT(magnified, 0);
    EXPECT_NE(typed(), "");

    lift();
    typed();
    // Two seconds are ten times the repeat delay of 0.2 s, so a repeat left running would type
    // here.
    screen.advance(2000);
    EXPECT_EQ(typed(), "");
    EXPECT_FALSE(magnifier_visible());

    // The storm may have left the russian or german layout enabled, so english has to be back
    // before the start for o and k to be found.
    enable_layouts({ u"english" });
    other.reset();
    start();
    EXPECT_EQ(type(u"o k"), "ok");
}

INSTANTIATE_TEST_SUITE_P(, Storm, testing::Range(1U, 7U));

}

}

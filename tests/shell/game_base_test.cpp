/*
 * Tests the application's main window by sending it messages, keys and stylus input and then
 * running its loop for a set time, so that the input is handled before the results are checked.
 * Recorder is the screen on show and logs what reaches it, while the MainWindow fixture is the
 * application's listener and logs or answers its callbacks. Editing builds on that with a form of
 * two edits. Two kinds of mode recur: an ordinary window between the shell's bars, and a display
 * of the whole screen, which set_orientation turns on and set_show_taskbar leaves.
 */
#include "core/product.h"
#include "core/registry.h"
#include "core/window_class.h"
#include "shell/shell_fixture.h"
#include "ui/edit_widget.h"

#include <gmock/gmock.h>

namespace tarvesk::test {
namespace {

using testing::ElementsAre;

// A screen that writes down the input and the frames that it gets.
struct Recorder final : RootWidget {
    bool on_pointer_button(const PointerEvent& event) override
    {
        // down is tested before cancel, and an event with neither is a release. A press at 1, 2 is
        // noted as "down 1 2".
        return note(make_text(event.down ? "down " : event.cancel ? "cancel " : "up ", event.point()));
    }
    bool on_key(const KeyEvent& event) override
    {
        // A held key reads "20 pressed" and then "20 pressed again", because first is set only for
        // the initial press.
        return note(make_text(static_cast<int>(event.code), event.pressed ? " pressed" : " released",
            event.first ? "" : " again"));
    }
    bool on_text(std::u16string_view text) override { return note(make_text("text ", text)); }
    void tick(double dt) override { frame_times.push_back(dt); }

    // The constant true becomes the handlers' own answer and tells the caller that the input was
    // taken.
    bool note(std::u16string event)
    {
        events.push_back(std::move(event));
        return true;
    }

    std::vector<std::u16string> events;
    std::vector<double> frame_times;
};

struct MainWindow : ShellFixture, ApplicationListener {
    // The fixture's destructor in the base class takes the listener away again.
    MainWindow() { application->set_listener(this); }

    void on_command_line(const std::u16string& text) override { command_lines.push_back(text); }
    bool on_close_query() override { return may_close; }
    // Taking Tab here keeps it from the recorder, which the key test relies on.
    bool on_key(const KeyEvent& event) override { return event.code == KeyCode::Tab; }
    // Applies the new orientation after a turn or a change of size, so that the display is set up
    // again for the new screen.
    void on_resolution_changed() override { application->set_orientation(get_screen_info().orientation); }
    void on_help() override { told.push_back("help"); }
    void on_deactivated() override { told.push_back("deactivated"); }
    void on_activated() override { told.push_back("activated"); }

    Recorder& show_recorder()
    {
        // roots owns the recorder, so the base fixture closes it with the other screens. The
        // reference stays good when the vector grows, because only the pointers move.
        auto& recorder = static_cast<Recorder&>(*roots.emplace_back(std::make_unique<Recorder>()));
        application->show_container(recorder, false);
        return recorder;
    }

    // The loop runs before this returns, so the effects can be checked at once. A character of 0
    // stands for a key that types nothing.
    void type(BYTE virtual_key, char16_t character)
    {
        screen.key_down(virtual_key, character);
        screen.key_up(virtual_key);
        run(100);
    }

    std::vector<std::u16string> command_lines;
    std::vector<std::string> told;
    bool may_close = true;
};

TEST_F(MainWindow, EachModeHasItsOwnAreaAndDrawsIt)
{
    show(u"Red");
    run();
    // The window lies between two bars of 26 rows: it starts at 26 and ends at 320 - 26 = 294. Row
    // 25 still shows the white desktop.
    EXPECT_EQ(rect_of(window()), (RECT { 0, 26, 240, 294 }));
    EXPECT_EQ(pixel({ 0, 25 }), WHITE);
    EXPECT_EQ(pixel({ 239, 293 }), RED);

    application->set_orientation(0);
    run();
    EXPECT_EQ(pixel({ 0, 0 }), RED);
    EXPECT_EQ(pixel({ 239, 319 }), RED);

    // Back in window mode without the taskbar, the window gains the top 26 rows, but the bottom
    // bar keeps its room.
    application->set_show_taskbar(false);
    EXPECT_EQ(rect_of(window()), (RECT { 0, 0, 240, 294 }));
}

TEST_F(MainWindow, TheDisplayFollowsTheScreenWhetherItTurnsOrGrows)
{
    application->set_orientation(0);
    show(u"Red");
    // The first size is the turned screen and the second a larger one of the same orientation, so
    // a check for a turn alone would miss it.
    for (const IntPair size : { IntPair { 320, 240 }, IntPair { 400, 300 } }) {
        screen.resize(size.x, size.y);
        run();
        EXPECT_EQ(application->work_size(), size);
        EXPECT_EQ(pixel({ size.x - 1, size.y - 1 }), RED);
    }
}

TEST(MainWindowBars, APocketPcReservesTwiceTheRoomAboveTheNormalDensity)
{
    const TestDevice device;
    // The step comes right above 96: there the work area is 320 - 2 * 26 = 268 rows high, and at
    // 97 it is 320 - 2 * 52 = 216.
    for (const auto& [dpi, bar] : { std::pair { 96, 26 }, std::pair { 97, 52 } }) {
        const platform::MemoryScreen screen(240, 320, dpi);
        const SkinApplication application(u"Test");
        const ScreenInfo area = application.work_area();
        EXPECT_EQ(area.work_top, bar) << dpi;
        EXPECT_EQ(area.work_height, 320 - 2 * bar) << dpi;
    }
}

TEST_F(MainWindow, FramesComeAtEachModesPaceAndRestUntilTheNextInput)
{
    std::vector<double>& times = show_recorder().frame_times;
    // Window mode draws every 40 ms, so 130 ms hold the frames at 40, 80 and 120. The times passed
    // to tick are in seconds.
    run(130);
    EXPECT_THAT(times, ElementsAre(0.04, 0.04, 0.04));

    application->set_orientation(0);
    application->pause();
    times.clear();
    run();
    EXPECT_THAT(times, testing::IsEmpty());

    // A key release is enough to end the pause. The first frame reports 0.1 although a whole
    // second went by, so long gaps are cut to that limit. After it the display mode's pace of 10
    // ms fits two more frames into the 25 ms.
    screen.key_up(VK_SPACE);
    run(25);
    EXPECT_THAT(times, ElementsAre(0.1, 0.01, 0.01));
}

// Only the end of the capture reports the release, and so only that wakes a paused program.
TEST_F(MainWindow, AButtonUpWithoutTheCaptureDoesNotEndThePause)
{
    std::vector<double>& times = show_recorder().frame_times;
    application->pause();
    SendMessage(window(), WM_LBUTTONUP, 0, MAKELONG(3, 4));
    run(100);
    EXPECT_THAT(times, testing::IsEmpty());

    // A move does wake the program, which shows that the silence before was due to the kind of
    // message.
    SendMessage(window(), WM_MOUSEMOVE, 0, MAKELONG(3, 4));
    run(100);
    EXPECT_THAT(times, testing::Not(testing::IsEmpty()));
}

TEST_F(MainWindow, AnInactiveWindowHasNoFramesInEitherMode)
{
    std::vector<double>& times = show_recorder().frame_times;
    for (const bool display_mode : { false, true }) {
        if (display_mode)
            application->set_orientation(0);
        SendMessage(window(), WM_ACTIVATE, WA_INACTIVE, 0);
        // Cleared after the window has become inactive, so that frames drawn before that do not
        // count.
        times.clear();
        run(100);
        EXPECT_THAT(times, testing::IsEmpty());

        SendMessage(window(), WM_ACTIVATE, WA_ACTIVE, 0);
        run(100);
        EXPECT_THAT(times, testing::Not(testing::IsEmpty()));
    }
    SendMessage(window(), WM_HELP, 0, 0);
    EXPECT_THAT(told, ElementsAre("deactivated", "activated", "deactivated", "activated", "help"));
}

TEST_F(MainWindow, ALostCaptureCancelsThePress)
{
    application->set_orientation(0);
    const Recorder& recorder = show_recorder();
    screen.stylus_down({ 1, 2 });
    screen.stylus_up({ 3, 4 });
    screen.stylus_down({ 5, 6 });
    run(100);
    // The third press is still held when the capture goes, so it ends in a cancel with a point far
    // off the screen. The stylus_up that follows adds no event.
    ReleaseCapture();
    screen.stylus_up({ 5, 6 });
    run(100);
    EXPECT_THAT(
        recorder.events, ElementsAre(u"down 1 2", u"up 3 4", u"down 5 6", u"cancel -1000000 -1000000"));
}

TEST_F(MainWindow, KeysPassTheListenerAndOnlyPrintableCharactersAreText)
{
    const Recorder& recorder = show_recorder();
    device.switch_log(true);
    // Pressed without a release, so that the press inside the next call counts as a repeat.
    screen.key_down('A', u'ф');
    type('A', u'ф');
    type(VK_TAB, u'\t');
    type(VK_F1, 0);
    EXPECT_THAT(recorder.events,
        ElementsAre(u"20 pressed", u"text ф", u"20 pressed again", u"text ф", u"20 released", u"61 pressed",
            u"61 released"));
    // The log names Tab although the listener took it, so a message is logged whether or not its
    // key goes on to the screen.
    EXPECT_THAT(device.log(), testing::ContainsRegex("WM_KEYDOWN = 9\\(Tab\\) lParam=[0-9]+ ticks=[0-9]+\n"));
    EXPECT_THAT(device.log(), testing::ContainsRegex("WM_HOTKEY = [0-9]+\\(SOFT_LEFT\\)"));
}

// The soft keys are the shell's, and so arrive as hot keys, unless the program has taken all keys.
TEST_F(MainWindow, TheProgramTakesAllKeysOnlyWhileItHasADisplay)
{
    show_recorder();
    device.switch_log(true);
    const auto f1_arrives_as = [&] {
        // Only the log written by this one press is looked at, and the name of its first message
        // is the text before " = ".
        const size_t before = device.log().size();
        type(VK_F1, 0);
        const std::string logged = device.log().substr(before);
        return logged.substr(0, logged.find(" = "));
    };
    application->set_orientation(0);
    application->set_gx_input(false);
    EXPECT_EQ(f1_arrives_as(), "WM_HOTKEY");
    application->set_gx_input(true);
    EXPECT_EQ(f1_arrives_as(), "WM_KEYDOWN");

    // With the display given up, set_gx_input(false) does not show yet: F1 still arrives as
    // WM_KEYDOWN. It takes effect when set_orientation brings the display back.
    application->set_show_taskbar(false);
    application->set_gx_input(false);
    EXPECT_EQ(f1_arrives_as(), "WM_KEYDOWN");
    application->set_orientation(0);
    EXPECT_EQ(f1_arrives_as(), "WM_HOTKEY");
}

TEST_F(MainWindow, ASecondCopyHandsOverItsCommandLineAndTheNewestComesFirst)
{
    // The name is matched with its letter case, so "test" does not find the running "Test".
    EXPECT_FALSE(Application::show_running_instance_open_bracket(u"lost", u"test"));
    EXPECT_TRUE(Application::show_running_instance_open_bracket(u"ключ 1", u"Test"));
    EXPECT_TRUE(Application::show_running_instance_open_bracket(u"", u"Test"));
    run(100);
    // Both lines wait until the loop runs, and the later, empty one is delivered first. An empty
    // command line is reported like any other.
    EXPECT_THAT(command_lines, ElementsAre(u"", u"ключ 1"));
}

// Another program's windows, which write down what they are sent.
struct Strangers {
    static LRESULT record(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
    {
        // Records only what a starting copy could cause: a command line handed over, or an
        // activation. Deactivations are left out.
        if (message == WM_COPYDATA || (message == WM_ACTIVATE && LOWORD(wparam) != WA_INACTIVE))
            heard.push_back({ window, message });
        return DefWindowProc(window, message, wparam, lparam);
    }

    // The body runs before the two WindowClass members are destroyed. That order matters because
    // Windows does not unregister a class that still has windows.
    ~Strangers()
    {
        for (HWND window : windows)
            DestroyWindow(window);
    }

    HWND create(const char16_t* window_class, const char16_t* title, DWORD style, HWND parent = nullptr)
    {
        return windows.emplace_back(CreateWindowEx(
            0, window_class, title, style | WS_VISIBLE, 0, 0, 50, 50, parent, nullptr, nullptr, nullptr));
    }

    // Static because a window procedure has no object to store into. It outlives a Strangers
    // object, so a test clears it before the step that it observes.
    static inline std::vector<std::pair<HWND, UINT>> heard;
    std::vector<HWND> windows;
    WindowClass copies { u"ZuriduvClass_Lone", nullptr };
    WindowClass dialogs { u"Dialog", nullptr };
};

TEST_F(MainWindow, OnlyATopLevelWindowOfTheClassOrADialogOfTheSameNameCountsAsARunningCopy)
{
    Strangers strangers;
    ASSERT_TRUE(strangers.copies.register_with(Strangers::record));
    ASSERT_TRUE(strangers.dialogs.register_with(Strangers::record));
    // Two near misses: a window of the right class and title that is only a child, and a dialog
    // whose title differs in case.
    strangers.create(u"ZuriduvClass_Lone", u"Lone", WS_CHILD, window());
    strangers.create(u"Dialog", u"lone", WS_POPUP);
    Strangers::heard.clear();
    EXPECT_FALSE(Application::show_running_instance_open_bracket(u"x", u"Lone"));

    const HWND dialog = strangers.create(u"Dialog", u"Lone", WS_POPUP);
    // Takes the foreground away from the new dialog, so that its activation by the call below is a
    // fresh event.
    SetForegroundWindow(window());
    Strangers::heard.clear();
    EXPECT_TRUE(Application::show_running_instance_open_bracket(u"x", u"Lone"));
    // The dialog is brought forward but gets no WM_COPYDATA, so the command line "x" is not passed
    // to it.
    EXPECT_THAT(Strangers::heard, ElementsAre(std::pair { dialog, WM_ACTIVATE }));
}

TEST_F(MainWindow, MalformedCopyDataIsHarmless)
{
    // The first record starts at 'a' and has 3 bytes: one whole character and an odd byte that is
    // dropped, which gives "a". The second claims 8 bytes but has no data and gives an empty line.
    // The third has another dwData and is ignored, as is the null record sent after the loop.
    const std::vector<BYTE> bytes = { 0, 'a', 0, 'b' };
    const COPYDATASTRUCT records[] = { { 0, 3, bytes.data() + 1 }, { 0, 8, nullptr },
        { 1, 2, bytes.data() } };
    for (const COPYDATASTRUCT& record : records)
        SendMessage(window(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record));
    SendMessage(window(), WM_COPYDATA, 0, 0);
    run(100);
    EXPECT_THAT(command_lines, ElementsAre(u"", u"a"));
}

TEST_F(MainWindow, ClosingEndsTheLoopUnlessTheListenerObjects)
{
    may_close = false;
    EXPECT_EQ(SendMessage(window(), WM_CLOSE, 0, 0), 0);
    EXPECT_TRUE(IsWindow(window()));

    may_close = true;
    // Posted rather than sent, so that the close is handled inside run. No quit is scheduled here:
    // closing the window has to end the loop by itself.
    PostMessage(window(), WM_CLOSE, 0, 0);
    application->run();
    EXPECT_FALSE(IsWindow(window()));
}

struct Editing : MainWindow {
    Editing()
    {
        application->set_show_taskbar(false);
        application->set_orientation(0);
        form = &show(u"Form");
        first = form->find_as<EditWidget>(u"first");
        second = form->find_as<EditWidget>(u"second");
        run(100);
    }

    // The edits start at rows 0 and 50 and are 30 high, so these points lie at mid-height. Column
    // 200 is to the right of the short, left-aligned texts and shows plain background.
    static constexpr POINT IN_FIRST = { 200, 15 };
    static constexpr POINT IN_SECOND = { 200, 65 };

    RootWidget* form = nullptr;
    EditWidget* first = nullptr;
    EditWidget* second = nullptr;
};

TEST_F(Editing, ATappedEditTakesTextThroughTheOverlay)
{
    tap(IN_FIRST);
    EXPECT_EQ(rect_of(GetFocus()), (RECT { 0, 0, 240, 30 }));
    // The edit's green background shows here only while it is being edited; otherwise the form's
    // red is seen at this point.
    EXPECT_EQ(pixel(IN_FIRST), GREEN);
    // The bottom 26 rows are given up during editing and come back once the edit is hidden.
    EXPECT_EQ(application->work_size(), (IntPair { 240, 294 }));

    // The backspace must delete and not be inserted as a character: "one" becomes "on" and then
    // "onя".
    type(VK_BACK, u'\b');
    type('Z', u'я');
    EXPECT_EQ(first->text(), u"onя");

    first->set_visible(false);
    run(100);
    EXPECT_EQ(pixel(IN_FIRST), RED);
    EXPECT_EQ(application->work_size(), (IntPair { 240, 320 }));
    // Starts at the opposite of the expected value, so that the 0 must have come from the
    // registry.
    DWORD panel_was_up = 1;
    EXPECT_TRUE(read_registry_dword(VENDOR_KEY, u"SIPPreference", panel_was_up));
    EXPECT_EQ(panel_was_up, 0U);
}

TEST_F(Editing, TheNextEditDoesNotGetTheTextOfTheLast)
{
    tap(IN_FIRST);
    tap(IN_SECOND);
    type('S', u's');
    EXPECT_EQ(first->text(), u"one");
    EXPECT_EQ(second->text(), u"twos");
    EXPECT_EQ(pixel(IN_FIRST), RED);
}

TEST_F(Editing, AFocusedEditThatIsDestroyedGivesUpTheOverlay)
{
    tap(IN_FIRST);
    // first must not be used after this, since the form has let go of the edit. The key typed
    // below checks that input no longer has a target there.
    form->remove_child(*first);
    EXPECT_EQ(application->focused_edit(), nullptr);
    type('S', u's');
    EXPECT_EQ(pixel(IN_FIRST), RED);
}

// Answers the shell's questions as the platform's input panel does, with the room above it ending at 200.
struct Panel {
    static constexpr int VISIBLE_BOTTOM = 200;

    Panel()
    {
        // The class has to be registered before a window of it can be created.
        panel_class.register_with(procedure);
        window = CreateWindowEx(WS_EX_NOACTIVATE, u"InputPanel", u"", WS_POPUP, 0, VISIBLE_BOTTOM, 240, 120,
            nullptr, nullptr, nullptr, nullptr);
    }
    ~Panel() { DestroyWindow(window); }

    static LRESULT procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
    {
        constexpr UINT ASK = WM_USER + 1;
        constexpr UINT SET_STATE = WM_USER + 2;
        constexpr WPARAM FLAGS_AND_VISIBLE_BOTTOM = 0;
        // One number carries both answers: the state flags in the low word and the bottom of the
        // visible room in the high word.
        if (message == ASK && wparam == FLAGS_AND_VISIBLE_BOTTOM)
            return MAKELONG(static_cast<int>(SIPF_DOCKED | (up ? SIPF_ON : 0)), VISIBLE_BOTTOM);
        if (message == ASK)
            return 0;
        if (message == SET_STATE) {
            up = wparam == SIP_UP;
            return TRUE;
        }
        return DefWindowProc(window, message, wparam, lparam);
    }

    // Static because the window procedure has no object. The value outlasts a Panel, so a test
    // sets it before use.
    static inline bool up = true;
    WindowClass panel_class { u"InputPanel", nullptr };
    HWND window = nullptr;
};

TEST_F(Editing, WhileThePanelIsUpTheEditsRoomEndsAboveItAndThatIsRememberedOnLeaving)
{
    const Panel panel;
    Panel::up = true;
    tap(IN_FIRST);
    EXPECT_EQ(application->work_size(), (IntPair { 240, Panel::VISIBLE_BOTTOM }));
    EXPECT_EQ(rect_of(window()), (RECT { 0, 0, 240, Panel::VISIBLE_BOTTOM }));

    // Leaving the edit lowers the panel, but the registry keeps the state from before that, hence
    // 1 below while up is already false.
    first->set_visible(false);
    run(100);
    EXPECT_FALSE(Panel::up);
    DWORD panel_was_up = 0;
    EXPECT_TRUE(read_registry_dword(VENDOR_KEY, u"SIPPreference", panel_was_up));
    EXPECT_EQ(panel_was_up, 1U);
}

}
}

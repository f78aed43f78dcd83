/*
 * Runs the input panel with a fake input method on a memory screen. The panel selects and shows
 * the method, asks it for its rectangle and reports the final one back, while the fake notes the
 * calls so that tests can check their order. Programs are played by windows that use the shell
 * functions, and the user by stylus strokes on the bar. Changes reach other windows as messages,
 * so tests dispatch these, or advance the clock, before they look.
 */
#include "input_panel/input_panel.h"

#include "platform/memory_screen.h"
#include "platform/shell.h"

#include <gmock/gmock.h>

namespace platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int BAR = 26;
// Stands on the bar: 320 - 26 = 294 is its bottom and 294 - 100 = 194 its top.
constexpr RECT PORTRAIT_KEYBOARD = { 0, 194, 240, 294 };

// Is 240 or 320 wide by the screen on which it was last shown, and notes the calls that matter.
struct FakeInputMethod final : IInputMethod {
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    // The fixture owns the fake, so the count is fixed and no Release can delete it.
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT GetImData(DWORD, void*) override { return E_NOTIMPL; }
    HRESULT SetImData(DWORD, void*) override { return E_NOTIMPL; }
    HRESULT Deselect() override { return note("Deselect"); }
    HRESULT Hiding() override { return note("Hiding"); }
    HRESULT UserOptionsDlg(HWND) override { return note("UserOptionsDlg"); }

    HRESULT Select(HWND panel_window) override
    {
        window = panel_window;
        // A refusal is not noted, so a "Select" in the calls means one that succeeded.
        return refuses ? E_FAIL : note("Select");
    }

    HRESULT Showing() override
    {
        // Chosen here and not in GetInfo, so the size stays that of the last showing until the
        // panel hides the method and shows it again on a turned screen.
        size = GetSystemMetrics(SM_CXSCREEN) > GetSystemMetrics(SM_CYSCREEN) ? SIZE { 320, 90 }
                                                                             : SIZE { 240, 100 };
        return note("Showing");
    }

    HRESULT GetInfo(IMINFO* info) override
    {
        // Centred above the bar: on a 320 x 240 screen the size 320 x 90 gives { 0, 124, 320, 214
        // }.
        const int left = (GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2;
        const int bottom = GetSystemMetrics(SM_CYSCREEN) - BAR;
        info->rcSipRect = { left, bottom - size.cy, left + size.cx, bottom };
        return S_OK;
    }

    HRESULT ReceiveSipInfo(SIPINFO* info) override
    {
        received = *info;
        IMINFO reply = { .rcSipRect = insists_on };
        // Calls the panel back from within its own call. The panel then has to report the new
        // rectangle, which leads here again, so it must stop once the rectangle no longer changes.
        return is_empty(insists_on) ? S_OK : callback->SetImInfo(&reply);
    }

    HRESULT RegisterCallback(IIMCallback* panel) override
    {
        callback = panel;
        return S_OK;
    }

    HRESULT note(const char* call)
    {
        calls.emplace_back(call);
        return S_OK;
    }

    // Empties the record, so each check sees just the calls since the one before.
    std::vector<std::string> take_calls() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    IIMCallback* callback = nullptr;
    HWND window = nullptr;
    SIZE size = { 240, 100 };
    SIPINFO received;
    RECT insists_on;
    bool refuses = false;
};

// Another program's main window.
class Program final : public ShellWindow {
public:
    explicit Program(LPCWSTR title) { create(u"Program", title, 0, { 0, 0, 10, 10 }); }

    int panel_changes = 0;
    bool lost_the_stylus = false;

private:
    // Only watches: the empty result leaves each message to its usual handling.
    std::optional<LRESULT> on_message(UINT message, WPARAM wparam, LPARAM) override
    {
        lost_the_stylus |= message == WM_CAPTURECHANGED;
        panel_changes += message == WM_SETTINGCHANGE && wparam == SPI_SETSIPINFO;
        return std::nullopt;
    }
};

RECT rect_of(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

SIPINFO panel_state()
{
    SIPINFO info;
    EXPECT_TRUE(SHSipInfo(SPI_GETSIPINFO, 0, &info, 0));
    return info;
}

class InputPanelTest : public testing::Test {
protected:
    void start()
    {
        panel.emplace(method, u"Fake");
        bar = FindWindow(PANEL_BAR_CLASS, nullptr);
        screen.dispatch_messages();
    }

    void start_and_forget_calls()
    {
        start();
        method.take_calls();
    }

    void drag(POINT from, POINT to)
    {
        screen.stylus_down(from);
        screen.stylus_move(to);
        screen.stylus_up(to);
        screen.dispatch_messages();
    }

    void tap(POINT point) { drag(point, point); }

    static constexpr POINT PANEL_BUTTON = { 120, 307 };
    static constexpr POINT OPTIONS_ENTRY = { 230, 307 };

    MemoryScreen screen;
    FakeInputMethod method;
    // Declared after the screen and the method, so it ends before them. A test can also end it
    // early to see the shutdown.
    std::optional<InputPanel> panel;
    HWND bar = nullptr;
};

TEST_F(InputPanelTest, StartsUpAndEndsInOrder)
{
    start();
    EXPECT_THAT(method.take_calls(), ElementsAre("Select", "Showing"));
    EXPECT_TRUE(IsWindowVisible(method.window));
    EXPECT_EQ(rect_of(method.window), PORTRAIT_KEYBOARD);
    EXPECT_EQ(rect_of(bar), (RECT { 0, 294, 240, 320 }));
    EXPECT_EQ(method.received.rcSipRect, PORTRAIT_KEYBOARD);

    panel.reset();
    // The reverse of the start: the method is hidden before it is deselected.
    EXPECT_THAT(method.take_calls(), ElementsAre("Hiding", "Deselect"));
    EXPECT_FALSE(IsWindow(bar));
    SIPINFO info;
    // With no panel running, the shell functions have nobody to ask and fail.
    EXPECT_FALSE(SHSipInfo(SPI_GETSIPINFO, 0, &info, 0));
    EXPECT_FALSE(SHSipPreference(nullptr, SIP_UP));
}

TEST_F(InputPanelTest, TheBarTogglesThePanelAndOpensTheOptions)
{
    start_and_forget_calls();
    tap(PANEL_BUTTON);
    EXPECT_FALSE(IsWindowVisible(method.window));
    // The options open while the panel is down, and do not raise it.
    tap(OPTIONS_ENTRY);
    tap(PANEL_BUTTON);
    EXPECT_TRUE(IsWindowVisible(method.window));
    EXPECT_THAT(method.take_calls(), ElementsAre("Hiding", "UserOptionsDlg", "Showing"));

    // A tap beside both buttons does nothing, and neither does a press on one button that is let
    // go on the other.
    tap({ 20, 307 });
    drag(PANEL_BUTTON, OPTIONS_ENTRY);
    EXPECT_THAT(method.take_calls(), IsEmpty());
}

TEST_F(InputPanelTest, ProgramsReadAndChangeTheStateAndHearOfChanges)
{
    start();
    Program program(u"Notes");
    EXPECT_EQ(panel_state().fdwFlags, SIPF_ON | SIPF_DOCKED);
    EXPECT_EQ(panel_state().rcSipRect, PORTRAIT_KEYBOARD);
    // The visible desktop ends at the top of the keyboard, and at the top of the bar once the
    // panel is down.
    EXPECT_EQ(panel_state().rcVisibleDesktop, (RECT { 0, 0, 240, 194 }));

    EXPECT_TRUE(SHSipPreference(program.handle(), SIP_DOWN));
    // The second request changes nothing, so the program hears of one change in all.
    EXPECT_TRUE(SHSipPreference(program.handle(), SIP_DOWN));
    EXPECT_EQ(panel_state().fdwFlags, SIPF_DOCKED);
    EXPECT_EQ(panel_state().rcVisibleDesktop, (RECT { 0, 0, 240, 294 }));
    EXPECT_EQ(program.panel_changes, 0) << "the panel must not wait for a program";
    screen.dispatch_messages();
    EXPECT_EQ(program.panel_changes, 1);
}

TEST_F(InputPanelTest, StaysOffTheScreenUntilTheLastFullScreenProgramGivesWay)
{
    start_and_forget_calls();
    Program polite(u"Polite");
    std::optional<Program> killed(u"Killed");
    EXPECT_TRUE(SHFullScreen(polite.handle(), SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON));
    EXPECT_TRUE(SHFullScreen(killed->handle(), SHFS_HIDESIPBUTTON));
    // Being covered does not count as being down: the state still says on, which is how the panel
    // knows to come back.
    EXPECT_EQ(panel_state().fdwFlags, SIPF_ON | SIPF_DOCKED);

    EXPECT_TRUE(SHFullScreen(polite.handle(), SHFS_SHOWSIPBUTTON));
    screen.advance(1000);
    EXPECT_FALSE(IsWindowVisible(method.window) || IsWindowVisible(bar));
    EXPECT_THAT(method.take_calls(), ElementsAre("Hiding"));

    // Its window goes without ever asking for the button back, so the panel has to notice by
    // itself, within the second that follows.
    killed.reset();
    screen.advance(1000);
    EXPECT_TRUE(IsWindowVisible(method.window) && IsWindowVisible(bar));
    EXPECT_THAT(method.take_calls(), ElementsAre("Showing"));
}

TEST_F(InputPanelTest, APanelLoweredWhileCoveredComesBackAsTheBarAlone)
{
    start();
    Program program(u"Game");
    SHFullScreen(program.handle(), SHFS_HIDESIPBUTTON);
    SHSipPreference(program.handle(), SIP_DOWN);
    SHFullScreen(program.handle(), SHFS_SHOWSIPBUTTON);
    EXPECT_TRUE(IsWindowVisible(bar));
    EXPECT_FALSE(IsWindowVisible(method.window));
}

TEST_F(InputPanelTest, GoingDownEndsAPressThatIsUnderWay)
{
    start();
    Program board(u"Board");
    SetParent(board.handle(), method.window);
    SetCapture(board.handle());
    panel->set_up(false);
    // No messages are dispatched first, so the capture must be lost before set_up returns.
    EXPECT_TRUE(board.lost_the_stylus);
}

TEST_F(InputPanelTest, FollowsTheScreenWhetherUpOrDown)
{
    start_and_forget_calls();
    screen.resize(320, 240);
    screen.dispatch_messages();
    // The method picks its size when it is shown, so a turned screen takes a hiding and a new
    // showing.
    EXPECT_THAT(method.take_calls(), ElementsAre("Hiding", "Showing"));
    EXPECT_EQ(rect_of(method.window), (RECT { 0, 124, 320, 214 }));
    EXPECT_EQ(method.received.rcSipRect, rect_of(method.window));
    EXPECT_EQ(rect_of(bar), (RECT { 0, 214, 320, 240 }));

    panel->set_up(false);
    screen.resize(1000, 1200);
    screen.dispatch_messages();
    EXPECT_FALSE(IsWindowVisible(method.window));
    // The bar keeps its width of 240 in the middle: (1000 - 240) / 2 = 380, and 1200 - 26 = 1174.
    EXPECT_EQ(rect_of(bar), (RECT { 380, 1174, 620, 1200 }));
}

TEST_F(InputPanelTest, TakesTheRectangleThatTheInputMethodInsistsOn)
{
    method.insists_on = { 20, 250, 220, 294 };
    start();
    EXPECT_EQ(rect_of(method.window), method.insists_on);
    EXPECT_EQ(method.received.rcSipRect, method.insists_on);
}

TEST_F(InputPanelTest, OutlivesARefusalAndAsksAgain)
{
    method.refuses = true;
    start();
    // The panel stays down, but the bar remains, and the next tap on it selects the method anew.
    EXPECT_FALSE(panel->is_up());
    EXPECT_TRUE(IsWindowVisible(bar));

    method.refuses = false;
    tap(PANEL_BUTTON);
    EXPECT_THAT(method.take_calls(), ElementsAre("Select", "Showing"));
    EXPECT_TRUE(IsWindowVisible(method.window));
}

TEST_F(InputPanelTest, PassesKeysAndCharactersOn)
{
    start();
    UINT character = u'ж';
    UINT down = KeyStateDownFlag;
    UINT up = KeyShiftNoCharacterFlag;
    method.callback->SendCharEvents(0, KeyStateDownFlag, 1, &down, &character);
    // The release carries the same character, but its flag says that it gives none, so "ж" is sent
    // once.
    method.callback->SendCharEvents(0, KeyStatePrevDownFlag, 1, &up, &character);
    method.callback->SendVirtualKey(VK_BACK, KEYEVENTF_SILENT);
    method.callback->SendVirtualKey(VK_BACK, KEYEVENTF_SILENT | KEYEVENTF_KEYUP);

    EXPECT_EQ(screen.sent_characters(), u"ж");
    EXPECT_THAT(screen.sent_keys(),
        ElementsAre(MemoryScreen::SentKey { VK_BACK, true }, MemoryScreen::SentKey { VK_BACK, false }));
}

}
}

/*
 * Checks which window has the keyboard focus as windows are shown, tapped, hidden and destroyed.
 * The fixture gives each test a simulated screen, a shown top-level window and a small child,
 * edit. The tests move the focus about and then compare GetFocus() with the messages that the
 * windows recorded.
 */
#include "platform/memory_screen.h"
#include "platform/windows/test_window.h"

#include <gmock/gmock.h>

namespace tarvesk::test {
namespace {

using testing::ElementsAre;

std::vector<WPARAM> activations_of(TestWindow& window)
{
    std::vector<WPARAM> states;
    // take() also drops the other recorded messages, so count_of() checks on the same window have
    // to come first.
    for (const Received& received : window.take({ WM_ACTIVATE }))
        states.push_back(received.wparam);
    return states;
}

struct Focus : testing::Test {
    void tap(POINT point)
    {
        screen.stylus_down(point);
        screen.stylus_up(point);
        screen.dispatch_messages();
    }

    // Declared first so that it outlives both windows, which are destroyed in reverse order.
    platform::MemoryScreen screen;
    TestWindow window;
    TestWindow edit { { 0, 0, 10, 10 }, SHOWN_CHILD, window };
};

TEST_F(Focus, ShowingAndTappingActivateAndBringBackTheLastFocus)
{
    SetFocus(edit);
    TestWindow other({ 50, 0, 150, 100 });
    EXPECT_EQ(GetFocus(), other);
    EXPECT_EQ(edit.count_of(WM_KILLFOCUS), 1);

    tap({ 20, 20 });
    // The point lies in both windows, which span 0 to 100 and 50 to 150. The first tap brought
    // window to the front, so it gets this one too and other hears nothing more.
    tap({ 70, 20 });

    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(edit.count_of(WM_SETFOCUS), 2);
    EXPECT_EQ(window.count_of(WM_LBUTTONDOWN), 2);
    EXPECT_THAT(activations_of(window), ElementsAre(WA_ACTIVE, WA_INACTIVE, WA_ACTIVE));
    EXPECT_THAT(activations_of(other), ElementsAre(WA_ACTIVE, WA_INACTIVE));
}

TEST_F(Focus, MovesOnWhenItsWindowGoes)
{
    SetFocus(edit);
    {
        const TestWindow dialog({ 0, 0, 50, 50 }, WS_VISIBLE, window);
    }
    EXPECT_EQ(GetFocus(), edit);
    DestroyWindow(edit);
    EXPECT_EQ(GetFocus(), window);
    ShowWindow(window, SW_HIDE);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Focus, PanelAndMagnifierLeaveTheKeysWhereTheyAre)
{
    SetFocus(edit);
    const TestWindow panel({ 0, 200, 240, 300 }, WS_VISIBLE, nullptr, WS_EX_NOACTIVATE);
    const TestWindow board({ 0, 0, 240, 100 }, SHOWN_CHILD, panel);
    const TestWindow magnifier({ 75, 110, 165, 200 }, WS_CHILD, board, WS_EX_TOPMOST | WS_EX_TOOLWINDOW);

    SetFocus(magnifier);
    // The position keeps its numbers but changes its origin: 110 counted from board, at screen row
    // 310, and now counts from the top of the screen.
    EXPECT_EQ(SetParent(magnifier, nullptr), board);
    ShowWindow(magnifier, SW_SHOW);
    SetForegroundWindow(panel);
    tap({ 100, 150 });
    tap({ 100, 250 });

    RECT rect;
    GetWindowRect(magnifier, &rect);
    EXPECT_EQ(rect, (RECT { 75, 110, 165, 200 }));
    EXPECT_EQ(GetParent(magnifier), nullptr);
    EXPECT_EQ(magnifier.count_of(WM_LBUTTONDOWN) + board.count_of(WM_LBUTTONDOWN), 2);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(edit.count_of(WM_KILLFOCUS), 0);
}

TEST_F(Focus, HandlerMayRedirectIt)
{
    const TestWindow second({ 20, 0, 30, 10 }, SHOWN_CHILD, window);
    // Runs in the middle of SetFocus(edit), while window gives up the focus. The nested call wins,
    // so edit is not told of a focus it would lose at once.
    window.on(WM_KILLFOCUS, [&](WPARAM, LPARAM) { return SetFocus(second) != nullptr; });

    SetFocus(edit);

    EXPECT_EQ(GetFocus(), second);
    EXPECT_EQ(edit.count_of(WM_SETFOCUS), 0);
}

}
}

/*
 * Checks the order in which messages leave the queue, how filters, quitting and window destruction
 * affect them, and when timers fire. Each test fills the queue, often in the reverse of the
 * expected order, and then reads it with GetMessage() or drain(). The fixture empties the queue
 * first, so that messages from creating its window don't mix with those of the test.
 */
#include "platform/memory_screen.h"
#include "platform/system.h"
#include "platform/windows/test_window.h"

#include <gmock/gmock.h>

#include <thread>

namespace tarvesk::test {
namespace {

using testing::ElementsAre;

struct MessageQueue : testing::Test {
    MessageQueue() { screen.dispatch_messages(); }

    std::vector<UINT> drain()
    {
        std::vector<UINT> kinds;
        // Dispatching is part of the loop for a reason: WM_PAINT is not used up by PM_REMOVE and
        // would come back until the window's default handling has validated it.
        for (; PeekMessage(&message, nullptr, 0, 0, PM_REMOVE); DispatchMessage(&message))
            kinds.push_back(message.message);
        return kinds;
    }

    platform::MemoryScreen screen;
    TestWindow window;
    MSG message;
};

TEST_F(MessageQueue, DeliversPostedThenInputThenPaintThenTimers)
{
    SetTimer(window, 1, 10, nullptr);
    // Three periods of 10 ms pass, but a timer has at most one message waiting, so a single
    // WM_TIMER is expected.
    Sleep(35);
    InvalidateRect(window, nullptr, FALSE);
    screen.stylus_down({ 1, 1 });
    PostMessage(window, WM_USER, 0, 0);
    PostMessage(window, WM_USER + 1, 0, 0);

    EXPECT_THAT(drain(), ElementsAre(WM_USER, WM_USER + 1, WM_LBUTTONDOWN, WM_PAINT, WM_TIMER));
}

TEST_F(MessageQueue, FilteredWaitLeavesAllOtherMessagesInOrder)
{
    TestWindow other({}, WS_POPUP);
    SetTimer(window, 1, 10, nullptr);
    PostMessage(window, WM_USER + 5, 0, 0);
    // Matches the window but not the kind, just as the post before it matches the kind but not the
    // window. The wait has to pass over both.
    PostMessage(other, WM_USER, 0, 0);
    screen.stylus_down({ 1, 1 });
    InvalidateRect(window, nullptr, FALSE);
    screen.schedule(100, [&] { PostMessage(other, WM_USER + 5, 7, 0); });

    ASSERT_TRUE(GetMessage(&message, other, WM_USER + 5, WM_USER + 5));

    // The 7 tells the scheduled message from the earlier WM_USER + 5, which had 0.
    EXPECT_EQ(message.wParam, 7u);
    EXPECT_THAT(drain(), ElementsAre(WM_USER + 5, WM_USER, WM_LBUTTONDOWN, WM_PAINT, WM_TIMER));
}

TEST_F(MessageQueue, PeekingWithoutRemovalLeavesTheMessage)
{
    PostMessage(window, WM_USER, 0, 0);
    screen.stylus_down({ 1, 1 });
    SetTimer(window, 1, 10, nullptr);
    Sleep(10);

    // Zero flags mean no removal. Peeking at each kind in turn covers a posted message, an input
    // event and a timer.
    for (UINT kind : { WM_USER, WM_LBUTTONDOWN, WM_TIMER })
        EXPECT_TRUE(PeekMessage(&message, window, kind, kind, 0));

    EXPECT_THAT(drain(), ElementsAre(WM_USER, WM_LBUTTONDOWN, WM_TIMER));
}

TEST_F(MessageQueue, QuitFollowsPostedMessagesAndPassesFiltersOnce)
{
    PostQuitMessage(3);
    // Posted after the quit request but still delivered before it.
    PostMessage(window, WM_USER, 0, 0);

    EXPECT_TRUE(GetMessage(&message, nullptr, 0, 0));
    // Must leave the quit request for the next GetMessage(), which gets it even though its filter
    // asks for WM_USER only.
    screen.dispatch_messages();
    EXPECT_FALSE(GetMessage(&message, window, WM_USER, WM_USER));
    EXPECT_EQ(message.wParam, 3u);
    EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueue, WaitForAWindowEndsWithTheWindow)
{
    screen.schedule(10, [&] { DestroyWindow(window); });
    // Without the check for a destroyed window this would wait for messages that can no longer
    // come.
    EXPECT_FALSE(GetMessage(&message, window, 0, 0));
}

TEST_F(MessageQueue, AnotherThreadsPostsWakeTheLoopAndKeepTheirOrder)
{
    constexpr WPARAM COUNT = 500;
    // Joins at the end of the test, even when an assertion leaves early, and so before the fixture
    // destroys the window it posts to.
    const std::jthread poster([&] {
        for (WPARAM i = 0; i < COUNT; ++i)
            PostMessage(window, WM_USER, i, 0);
    });

    for (WPARAM i = 0; i < COUNT; ++i) {
        // The loop may get ahead of the poster and find the queue empty, so it has to wait for a
        // real thread here.
        ASSERT_TRUE(GetMessage(&message, nullptr, 0, 0));
        ASSERT_EQ(message.wParam, i);
    }
}

TEST_F(MessageQueue, TimersKeepTheirPeriodsAcrossTheTickWrap)
{
    screen.set_tick_count(0xFFFFFFCE); // 50 ms before the wrap.
    std::vector<std::pair<WPARAM, DWORD>> ticks;
    window.on(WM_TIMER, [&](WPARAM id, LPARAM) {
        ticks.emplace_back(id, GetTickCount());
        return 0;
    });
    SetTimer(window, 1, 40, nullptr);
    SetTimer(window, 2, 5, nullptr);
    // Setting the same id again replaces the 5 ms period and starts afresh.
    SetTimer(window, 2, 100, nullptr);

    screen.advance(120);

    using testing::Pair;
    // Counted from -50, timer 1 fires at -10, 30 and 70 and timer 2 at 50. The last one falls on
    // the very tick where advance(120) ends.
    EXPECT_THAT(ticks, ElementsAre(Pair(1, 0xFFFFFFF6), Pair(1, 30), Pair(2, 50), Pair(1, 70)));
}

TEST_F(MessageQueue, DistantTimerFiresAtItsTime)
{
    // More than half the range of a tick count, so comparing times by a signed difference would
    // take it for a moment in the past.
    constexpr DWORD PERIOD = 0x90000000;
    SetTimer(window, 1, PERIOD, nullptr);
    const DWORD start = GetTickCount();

    ASSERT_TRUE(GetMessage(&message, nullptr, 0, 0));

    // The unsigned subtraction stays right if the clock wraps in between.
    EXPECT_EQ(message.time - start, PERIOD);
}

TEST_F(MessageQueue, NothingIsLeftOfAKilledTimerOrADestroyedWindow)
{
    TestWindow other;
    SetTimer(window, 1, 10, nullptr);
    SetTimer(other, 1, 10, nullptr);
    PostMessage(other, WM_USER, 0, 0);
    // Makes both timers due, so killing and destroying must also take back messages that are
    // already waiting.
    Sleep(10);

    EXPECT_TRUE(KillTimer(window, 1));
    DestroyWindow(other);

    EXPECT_THAT(drain(), ElementsAre());
    EXPECT_FALSE(PostMessage(other, WM_USER, 0, 0));
    EXPECT_FALSE(SetTimer(other, 1, 10, nullptr));
    EXPECT_FALSE(KillTimer(other, 1));
}

}
}

/*
 * Checks the simulated screen itself: its clock, its rotation, its clean-up and what the window
 * calls answer without it. Time is simulated, so waits of any length pass at once, and scheduled
 * actions run as the clock reaches them. Only one test keeps two screens, one after the other, to
 * show that nothing carries over.
 */
#include "platform/display_kit.h"
#include "platform/drawing.h"
#include "platform/memory_screen.h"
#include "platform/system.h"
#include "platform/windows/test_window.h"

#include <gmock/gmock.h>

namespace tarvesk::test {
namespace {

using platform::MemoryScreen;
using testing::ElementsAre;

void run_message_loop()
{
    // Ends when GetMessage() returns zero, which takes a quit message, so something must post one.
    for (MSG message; GetMessage(&message, nullptr, 0, 0);)
        DispatchMessage(&message);
}

TEST(MemoryScreen, ScheduledActionsRunAtTheirTimesHoweverTheClockMoves)
{
    MemoryScreen screen;
    std::vector<DWORD> times;
    // Out of order and with a duplicate on purpose, as the actions have to run by time. Each notes
    // the clock, so one that ran late would show a wrong number.
    for (DWORD time : { 30, 10, 10, 0, 150, 250 })
        screen.schedule(time, [&] { times.push_back(GetTickCount()); });
    screen.schedule(300, [] { PostQuitMessage(0); });

    screen.advance(10);
    EXPECT_THAT(times, ElementsAre(0, 10, 10));
    // Moves the clock from 10 to 200, and the actions for 30 and 150 run on the way. The message
    // loop then covers 250 and 300.
    Sleep(190);
    EXPECT_EQ(GetTickCount(), 200u);
    run_message_loop();

    EXPECT_THAT(times, ElementsAre(0, 10, 10, 30, 150, 250));
    EXPECT_EQ(GetTickCount(), 300u);
}

TEST(MemoryScreen, RotationIsAnnouncedToHiddenWindowsToo)
{
    MemoryScreen screen(480, 640, 192);
    // Has no area and is not shown, so only a notice sent to hidden windows can reach it.
    TestWindow hidden({}, WS_POPUP);
    EXPECT_EQ(get_display_rotation(), 0);

    screen.resize(640, 480);

    EXPECT_THAT(
        hidden.take({ WM_SETTINGCHANGE }), ElementsAre(Received { WM_SETTINGCHANGE, SETTINGCHANGE_RESET }));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    EXPECT_EQ(GetDeviceCaps(nullptr, VERTRES), 480);
    EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSY), 192);
    EXPECT_EQ(get_display_rotation(), 1);
}

TEST(MemoryScreen, ItsEndLeavesNothingForTheNextAndCallsNoProcedure)
{
    // Held by pointer so that it can end before the second screen begins, while window still
    // exists as an object.
    auto first = std::make_unique<MemoryScreen>();
    TestWindow window;
    SetTimer(window, 1, 1, nullptr);
    PostMessage(window, WM_USER, 0, 0);
    PostQuitMessage(0);
    first->stylus_down({ 1, 1 });

    first.reset();
    const MemoryScreen second;

    EXPECT_FALSE(IsWindow(window));
    // Destroying the window in the usual way would have sent WM_DESTROY to its procedure.
    EXPECT_EQ(window.count_of(WM_DESTROY), 0);
    EXPECT_FALSE(UnregisterClass(TestWindow::CLASS_NAME, nullptr));
    MSG message;
    EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST(MemoryScreenDeathTest, EndlessLoopsFailTheTest)
{
    MemoryScreen screen;
    TestWindow window;
    // With no timer and no scheduled action the wait could not end. The death check runs the loop
    // in a child process, so the test itself goes on.
    EXPECT_DEATH(run_message_loop(), "nothing is going to send");
    // Now a message comes every second but none of them quits, so the limit on simulated time has
    // to stop the loop.
    SetTimer(window, 1, 1000, nullptr);
    EXPECT_DEATH(run_message_loop(), "simulated hour");
}

TEST(NoScreen, CallsFailOrAnswerDefaults)
{
    // Creation fails here, yet the object can still be used and destroyed.
    const TestWindow window;
    MSG message;

    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(GetMessage(&message, nullptr, 0, 0));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 240);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 320);
    EXPECT_EQ(screen_pixel(5, 5), 0);

    HDC context = GetDC(nullptr);
    TEXTMETRIC metrics;
    EXPECT_TRUE(GetTextMetrics(context, &metrics));
    EXPECT_TRUE(ReleaseDC(nullptr, context));
}

}
}

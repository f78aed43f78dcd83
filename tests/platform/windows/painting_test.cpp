/*
 * Checks what is repainted and which pixels end up on the screen as windows overlap, move, hide
 * and go. The fixture paints the top 50 rows of the desktop blue, so blue in a result means that
 * no window covers that spot. Windows are filled through their own device contexts, often the
 * upper one first, so that clipping and not drawing order decides the outcome.
 */
#include "platform/memory_screen.h"
#include "platform/windows/test_window.h"

#include <gmock/gmock.h>

#include <climits>

namespace tarvesk::test {
namespace {

using testing::ElementsAre;

struct Painting : testing::Test {
    Painting() { screen.fill_desktop({ 0, 0, 240, 50 }, BLUE); }

    platform::MemoryScreen screen;
};

TEST_F(Painting, InvalidAreasAddUpUntilPaintingBegins)
{
    TestWindow window;
    screen.dispatch_messages();
    // Leaves the area invalid, so it is still there for PeekMessage() and BeginPaint().
    window.on(WM_PAINT, [](WPARAM, LPARAM) { return 0; });
    // The second area sticks out of the window, which is 100 wide. Cut to 90..100 and joined with
    // the first it gives 10, 10, 100, 40.
    for (const RECT& area : { RECT { 10, 10, 20, 20 }, RECT { 90, 30, 500, 40 } })
        InvalidateRect(window, &area, FALSE);

    UpdateWindow(window);
    MSG message;
    EXPECT_TRUE(PeekMessage(&message, window, WM_PAINT, WM_PAINT, PM_REMOVE));
    PAINTSTRUCT paint;
    EXPECT_TRUE(BeginPaint(window, &paint));
    EXPECT_TRUE(EndPaint(window, &paint));

    // One from the first dispatch and one from UpdateWindow(). The peeked message was not
    // dispatched and does not count.
    EXPECT_EQ(window.count_of(WM_PAINT), 2);
    EXPECT_EQ(paint.rcPaint, (RECT { 10, 10, 100, 40 }));
    EXPECT_FALSE(PeekMessage(&message, window, WM_PAINT, WM_PAINT, PM_REMOVE));
}

TEST_F(Painting, HiddenWindowIsNeitherPaintedNorDrawnOn)
{
    TestWindow window({ 0, 0, 100, 100 }, WS_POPUP);
    // Has the visible style, but is not on the screen while its parent is hidden.
    TestWindow child({ 0, 0, 10, 10 }, SHOWN_CHILD, window);
    InvalidateRect(child, nullptr, FALSE);
    child.fill(RED);
    screen.dispatch_messages();
    EXPECT_EQ(child.count_of(WM_PAINT), 0);

    ShowWindow(window, SW_SHOW);
    screen.dispatch_messages();

    // Blue shows that the earlier red fill was dropped and not kept for the time when the window
    // appears.
    EXPECT_EQ(screen.pixel(5, 5), BLUE);
    EXPECT_EQ(child.count_of(WM_PAINT), 1);
}

TEST_F(Painting, UnpaintedWindowLeavesTheScreenAsItWasEvenWhenItMoves)
{
    const auto before = screen.pixels();
    TestWindow window({ 0, 26, 240, 294 });
    MoveWindow(window, 0, 0, 240, 320, TRUE);
    // Painting the desktop under a window must not show through, even where the window has drawn
    // nothing itself.
    screen.fill_desktop({ 0, 0, 240, 320 }, RED);

    EXPECT_EQ(screen_pixels({ 0, 0, 240, 320 }), before);
}

TEST_F(Painting, PixelsSurviveBeingCoveredAndMoved)
{
    TestWindow lower;
    TestWindow upper({ 50, 0, 150, 100 });
    upper.fill(GREEN);
    lower.fill(RED);
    EXPECT_EQ(screen.pixel(60, 10), GREEN);

    // No repaint is asked for and no message dispatched, so the red at 60, 10 must have been kept
    // while it was covered.
    MoveWindow(upper, 100, 200, 100, 100, FALSE);

    EXPECT_EQ(screen.pixel(60, 10), RED);
    EXPECT_EQ(screen.pixel(120, 10), BLUE);
    // The last pixel inside the moved window, as 100 + 100 and 200 + 100 are already outside.
    EXPECT_EQ(screen.pixel(199, 299), GREEN);
}

TEST_F(Painting, TopmostWindowsStayAboveLaterOnes)
{
    TestWindow topmost({ 0, 0, 10, 10 }, WS_VISIBLE, nullptr, WS_EX_TOPMOST);
    TestWindow owned({ 0, 0, 20, 10 }, WS_POPUP, topmost);
    ShowWindow(owned, SW_SHOW);
    // Bringing the owner forward must not put it above the window it owns.
    SetForegroundWindow(topmost);
    TestWindow ordinary;
    topmost.fill(RED);
    owned.fill(GREEN);
    ordinary.fill(0);

    EXPECT_EQ(screen.pixel(5, 5), GREEN);
    ShowWindow(owned, SW_HIDE);
    EXPECT_EQ(screen.pixel(5, 5), RED);
}

TEST_F(Painting, ChildrenClipTheirParentAndLowerSiblingsAndStayInside)
{
    TestWindow parent({ 10, 10, 60, 40 });
    TestWindow lower({ 10, 10, 30, 20 }, SHOWN_CHILD, parent);
    // On the screen it would span columns 30 to 100, but the parent ends at 60. It also covers the
    // lower sibling, at 20 to 40, from column 30 on.
    TestWindow upper({ 20, 10, 90, 20 }, SHOWN_CHILD, parent);
    upper.fill(0xFFFF);
    lower.fill(GREEN);
    parent.fill(RED);

    std::vector<std::uint16_t> row;
    // Pairs on both sides of each edge, so a clip that is off by one pixel shows up.
    for (int x : { 9, 19, 20, 29, 30, 59, 60 })
        row.push_back(screen.pixel(x, 20));
    EXPECT_THAT(row, ElementsAre(BLUE, RED, GREEN, GREEN, 0xFFFF, 0xFFFF, BLUE));
    EXPECT_EQ(screen.pixel(25, 19), RED);
    EXPECT_EQ(screen.pixel(25, 30), RED);
}

TEST_F(Painting, ParentRepaintsWhereAChildHasBeen)
{
    const RECT place = { 10, 20, 30, 40 };
    const std::function<void(HWND)> ways_to_go[] = {
        [](HWND child) { DestroyWindow(child); },
        [](HWND child) { ShowWindow(child, SW_HIDE); },
        [](HWND child) { MoveWindow(child, 50, 50, 5, 5, TRUE); },
        [](HWND child) { SetParent(child, nullptr); },
    };
    TestWindow parent({ 5, 5, 100, 100 });
    for (const auto& go : ways_to_go) {
        const TestWindow child(place, SHOWN_CHILD, parent);
        // Validates the parent, including the place that the child of the previous round left as
        // it was destroyed.
        screen.dispatch_messages();

        go(child);

        PAINTSTRUCT paint;
        BeginPaint(parent, &paint);
        EndPaint(parent, &paint);
        // Exactly the child's old place, in the parent's coordinates. The moved child must not add
        // its new place.
        EXPECT_EQ(paint.rcPaint, place);
    }
}

TEST_F(Painting, AbsurdGeometryDoesNoHarm)
{
    TestWindow window;
    for (int number : { INT_MIN, -1, 0, INT_MAX }) {
        // Position plus size exceeds the range of int when number is INT_MAX, so edges can't
        // simply be added up.
        EXPECT_TRUE(MoveWindow(window, number, number, INT_MAX, INT_MAX, TRUE));
        EXPECT_TRUE(MoveWindow(window, 0, 0, number, number, TRUE));
    }
    // Leaves only columns 0 to 49 and rows 300 to 319 on the screen.
    MoveWindow(window, -50, 300, 100, 100, TRUE);
    window.fill(RED);

    EXPECT_EQ(screen.pixel(49, 319), RED);
    EXPECT_EQ(screen.pixel(50, 319), 0);
}

}
}

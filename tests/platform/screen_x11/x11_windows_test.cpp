/*
 * Checks how the program's windows share a screen with other programs: who has the X focus, which
 * window lies on top and which pixels the server shows. The X11Windows tests run once without a
 * window manager and once under Openbox, each starting with a green foreign window that holds the
 * focus. The X11Screen tests set up servers of their own for colours, updates, icons and rotation.
 * Checks that depend on an answer from X run the message loop until it comes, while a bare
 * screen_pixel() demands the result at once.
 */
#include "platform/display_kit.h"
#include "platform/drawing.h"
#include "platform/modules.h"
#include "platform/screen_x11/x_desktop.h"
#include "platform/shell.h"

#include <numeric>

namespace tarvesk::test {
namespace {

using testing::ElementsAre;

constexpr RECT WHOLE_SCREEN = { 0, 0, 240, 320 };

class X11Windows : public testing::TestWithParam<WindowManager> {
protected:
    bool focus_comes_to(Window window)
    {
        return dispatch_until([&] { return desktop.x_focus() == window; });
    }

    // The X window of the top-level window that has just been shown.
    Window new_focus()
    {
        // Waits for both sides, as the X focus and the program's own focus may change at different
        // moments. It needs the terminal to have the focus beforehand, or it could return some
        // earlier window.
        EXPECT_TRUE(dispatch_until([&] { return desktop.x_focus() != terminal && GetFocus(); }));
        return desktop.x_focus();
    }

    static bool screen_shows(std::uint16_t color, POINT point)
    {
        return dispatch_until([&] { return screen_pixel(point.x, point.y) == color; });
    }

    XDesktop desktop { GetParam() };
    // Comes after the desktop because it is opened through it. Right and bottom are exclusive, so
    // it covers x 20 to 219 and y 40 to 139.
    Window terminal = desktop.open_foreign_window({ 20, 40, 220, 140 });
};

INSTANTIATE_TEST_SUITE_P(, X11Windows, testing::Values(WindowManager::Absent, WindowManager::Openbox),
    [](const auto& test) { return test.param == WindowManager::Openbox ? "UnderOpenbox" : "Alone"; });

TEST_P(X11Windows, UnpaintedWindowShowsWhatWasBeneathEvenAfterGrowing)
{
    const TestWindow window({ 0, 26, 240, 294 });
    MoveWindow(window, 0, 0, 240, 320, TRUE);
    XDestroyWindow(desktop.display(), terminal);

    // The window has not been filled yet, so the terminal's first and last pixels still show
    // although the terminal is gone. Row 140 lies just below it.
    EXPECT_EQ(screen_pixel(20, 40), GREEN);
    EXPECT_EQ(screen_pixel(219, 139), GREEN);
    EXPECT_NE(screen_pixel(219, 140), GREEN);

    window.fill(RED);
    EXPECT_THAT(screen_pixels(WHOLE_SCREEN), testing::Each(RED));
}

TEST_P(X11Windows, UncoveredPixelsAreBackAtOnceWithoutAMessageLoop)
{
    const TestWindow lower({ 0, 100, 240, 200 });
    lower.fill(RED);
    for (DWORD extended_style : { DWORD {}, WS_EX_TOOLWINDOW }) {
        const TestWindow upper({ 50, 50, 150, 150 }, WS_VISIBLE, nullptr, extended_style);
        upper.fill(BLUE);
        EXPECT_EQ(screen_pixel(60, 120), BLUE);

        ShowWindow(upper, SW_HIDE);

        // Both points lay under the upper window. At y 120 the lower window, which starts at 100,
        // comes back, and at y 60 the terminal does. No messages are dispatched in between, so
        // hiding alone has to restore them.
        EXPECT_EQ(screen_pixel(60, 120), RED);
        EXPECT_EQ(screen_pixel(60, 60), GREEN);
    }
}

TEST_P(X11Windows, FocusIsTakenOnShowingAndGivenBack)
{
    const TestWindow window({ 0, 200, 240, 300 }, WS_POPUP);
    // Ending the session has to come last, since the loop shows the window again at the start of
    // each round.
    const std::function<void()> ways_to_go[] = {
        [&] { ShowWindow(window, SW_HIDE); },
        [&] { desktop.session.reset(); },
    };
    for (const auto& go : ways_to_go) {
        ShowWindow(window, SW_SHOW);
        const Window frame = new_focus();
        {
            // Lives in a block of its own, so that it is destroyed before the next check. The
            // focus must then return to its owner's frame and not go straight to the terminal.
            const TestWindow dialog({ 50, 50, 100, 100 }, WS_VISIBLE, window);
            EXPECT_TRUE(dispatch_until([&] { return desktop.x_focus() != frame; }));
        }
        EXPECT_TRUE(focus_comes_to(frame));

        go();

        EXPECT_TRUE(focus_comes_to(terminal));
    }
}

TEST_P(X11Windows, ActivationFollowsTheXFocusAndTaps)
{
    const TestWindow window({ 0, 200, 240, 300 });
    const Window frame = new_focus();

    // A window manager that is still busy with the frame may hand it the focus once more.
    EXPECT_TRUE(dispatch_until([&] {
        if (desktop.x_focus() != terminal)
            XSetInputFocus(desktop.display(), terminal, RevertToPointerRoot, CurrentTime);
        // Taking the X focus away must also clear the program's own focus. Setting it is repeated
        // above until that holds.
        return !GetFocus();
    }));
    xdotool({ "mousemove", "100", "250", "click", "1" });

    EXPECT_TRUE(dispatch_until([&] { return GetFocus() == window && window.count_of(WM_LBUTTONUP) == 1; }));
    EXPECT_TRUE(focus_comes_to(frame));
    // One for being shown, one for losing the focus to the terminal and one for the tap. A window
    // manager that interferes can add more, hence no exact count.
    EXPECT_GE(window.count_of(WM_ACTIVATE), 3);
}

TEST_P(X11Windows, PanelStaysOnTopAndNeverTakesTheFocus)
{
    const TestWindow panel({ 0, 100, 240, 320 }, WS_VISIBLE, nullptr, WS_EX_NOACTIVATE);
    panel.fill(RED);
    SetFocus(panel);
    xdotool({ "mousemove", "100", "250", "click", "1" });
    ASSERT_TRUE(dispatch_until([&] { return panel.count_of(WM_LBUTTONUP) == 1; }));
    EXPECT_EQ(desktop.x_focus(), terminal);

    XRaiseWindow(desktop.display(), terminal);
    // The point lies in both the raised terminal, which ends at y 140, and the panel, which starts
    // at 100. The panel must therefore have come back on top.
    EXPECT_TRUE(screen_shows(RED, { 100, 120 }));
    desktop.open_foreign_window({ 20, 200, 220, 300 });
    EXPECT_TRUE(screen_shows(RED, { 100, 250 }));
}

TEST_P(X11Windows, FullScreenWindowStaysBetweenOrdinaryAndTopmostOnes)
{
    const TestWindow panel({ 0, 300, 240, 320 }, WS_VISIBLE, nullptr, WS_EX_NOACTIVATE);
    const TestWindow program(WHOLE_SCREEN);
    SHFullScreen(program, SHFS_HIDETASKBAR);
    panel.fill(BLUE);
    program.fill(RED);

    desktop.open_foreign_window({ 20, 200, 220, 320 });

    // The foreign window, opened last, covers both points. At y 250 the full-screen program must
    // hide it, and at y 310 the panel must in turn hide the program.
    EXPECT_TRUE(screen_shows(RED, { 100, 250 }));
    EXPECT_TRUE(screen_shows(BLUE, { 100, 310 }));
}

TEST_P(X11Windows, TopmostMessageBoxBorrowsTheFocusToo)
{
    const TestWindow box({ 50, 50, 150, 100 }, WS_VISIBLE, nullptr, WS_EX_TOPMOST);
    // Called for its wait alone. Without it the terminal might still have the focus at the end
    // because the box had not yet taken it.
    new_focus();
    DestroyWindow(box);

    EXPECT_TRUE(focus_comes_to(terminal));
}

TEST_P(X11Windows, WindowManagersCloseRequestIsPassedOn)
{
    const TestWindow window;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = new_focus();
    event.xclient.message_type = XInternAtom(desktop.display(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // Sends back the first protocol that the frame itself lists. at() throws if the property is
    // missing or empty.
    event.xclient.data.l[0] = desktop.property(event.xclient.window, "WM_PROTOCOLS").at(0);
    XSendEvent(desktop.display(), event.xclient.window, False, NoEventMask, &event);

    EXPECT_TRUE(dispatch_until([&] { return !IsWindow(window); }));
    EXPECT_TRUE(focus_comes_to(terminal));
}

TEST(X11Screen, EveryColourReadsBackUnchanged)
{
    constexpr int WIDTH = 240;
    constexpr int HEIGHT = 274; // Room for all 65536 colours.
    std::vector<std::uint16_t> colors(std::size_t { WIDTH } * HEIGHT);
    // The 240 * 274 = 65760 elements are 16 bits wide, so the count wraps after 65535 and the last
    // 224 repeat 0 to 223.
    std::iota(colors.begin(), colors.end(), 0);
    const auto surface = create_bitmap_surface(WIDTH, HEIGHT);
    // Copies all rows in one go, which relies on their following each other without a gap.
    std::copy(colors.begin(), colors.end(), surface->row(0));

    for (int depth : { 16, 24, 30 }) {
        const XDesktop desktop(WindowManager::Absent, depth);
        const TestWindow window({ 0, 0, WIDTH, HEIGHT });
        HDC context = GetDC(window);
        BitBlt(context, 0, 0, WIDTH, HEIGHT, surface->device_context(), 0, 0, SRCCOPY);
        ReleaseDC(window, context);

        EXPECT_EQ(screen_pixels({ 0, 0, WIDTH, HEIGHT }), colors) << depth;
        // White, 0xFFFF, is element 65535, at x 15 and y 273. It must set every bit of the
        // server's pixel, such as 0xFFFFFF at depth 24, so narrower channels have to be widened to
        // their full range.
        EXPECT_EQ(desktop.server_pixel(0xFFFF % WIDTH, 0xFFFF / WIDTH), (1UL << depth) - 1);
    }
}

// A scribble by another client stays for as long as the program sends nothing for that place.
TEST(X11Screen, OnlyChangedPixelsAreSent)
{
    const XDesktop desktop;
    const TestWindow window;
    const TestWindow key({ 10, 10, 20, 20 }, WS_CHILD, window);
    window.fill(RED);
    ASSERT_EQ(screen_pixel(50, 15), RED);
    Display* display = desktop.display();
    XSetForeground(display, DefaultGC(display, 0), DefaultVisual(display, 0)->blue_mask);
    XFillRectangle(display, desktop.x_focus(), DefaultGC(display, 0), 0, 0, 100, 100);

    ShowWindow(key, SW_SHOW);
    key.fill(GREEN);
    ShowWindow(key, SW_HIDE);
    // Every pixel outside the key was red before and is red again, so nothing may be sent there
    // and the scribble stays. Only the key's 10 by 10 pixels have changed meanwhile, which leaves
    // 10000 - 100 blue ones.
    window.fill(RED);

    const std::vector<std::uint16_t> pixels = screen_pixels({ 0, 0, 100, 100 });
    EXPECT_EQ(screen_pixel(10, 10), RED);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), BLUE), 100 * 100 - 10 * 10);
}

TEST(X11Screen, ClassIconGoesToTheWindowManager)
{
    std::array<BYTE, 62> file = { 'B', 'M' }; // One pixel wide and two high, bottom row first.
    file[10] = 54;
    file[18] = 1;
    file[22] = 2;
    file[28] = 32;
    // Headers take 14 + 40 = 54 bytes, and two pixels of 4 bytes make 62. The bottom row gets
    // bytes 1 to 4, read as 0x04030201, and the top row 5 to 8. The property lists width, height
    // and then rows from the top, so 0x08070605 comes first.
    std::iota(file.begin() + 54, file.end(), 1);
    const platform::Resource resources[] = { { platform::ResourceType::Icon, 116, file } };
    static std::optional<platform::ResourceTable> table; // It has to lie within the program.
    table.emplace(resources);
    const XDesktop desktop;
    const WNDCLASS with_icon = { .lpfnWndProc = DefWindowProc,
        .hIcon = LoadIcon(nullptr, MAKEINTRESOURCE(116)),
        .lpszClassName = u"Icon" };
    // The icon was looked up while the table still stood. From here on its handle has to be
    // enough.
    table.reset();

    RegisterClass(&with_icon);
    CreateWindowEx(0, u"Icon", u"", WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);

    ASSERT_TRUE(wait_until([&] { return desktop.x_focus() != PointerRoot; }));
    EXPECT_THAT(
        desktop.property(desktop.x_focus(), "_NET_WM_ICON"), ElementsAre(1, 2, 0x08070605, 0x04030201));
}

TEST(X11Screen, FollowsARotation)
{
    const XServer host(400, 400);
    const XServer nested({ "Xephyr", "-screen", "240x320" });
    // Set only while the session starts, so the 192 found after the rotation must be what the
    // session kept.
    setenv("TARVESK_DPI", "192", 1);
    const platform::X11Session session;
    unsetenv("TARVESK_DPI");
    TestWindow window;
    window.fill(RED);

    ASSERT_EQ(ChildProcess({ "xrandr", "-o", "left" }).wait(), 0);

    ASSERT_TRUE(dispatch_until([&] { return window.count_of(WM_SETTINGCHANGE) > 0; }));
    EXPECT_THAT(
        window.take({ WM_SETTINGCHANGE }), ElementsAre(Received { WM_SETTINGCHANGE, SETTINGCHANGE_RESET }));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 320);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 240);
    EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSY), 192);
    // Nothing has filled the window again since the rotation, so its content must have been
    // carried over.
    EXPECT_EQ(screen_pixel(99, 99), RED);
}

}
}

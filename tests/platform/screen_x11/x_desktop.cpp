/*
 * Sets up a private X server, optionally with Openbox, puts the program's session on it and acts
 * as the other programs through a second connection. The remaining functions let a test wait while
 * messages are handled, and run xdotool or a peer as child processes. Waiting for a child to
 * finish or report does not dispatch messages, so tests follow it with dispatch_until().
 */
#include "platform/screen_x11/x_desktop.h"

#include "platform/screen_x11/peer_messages.h"
#include "system/rect.h"

#include <X11/Xutil.h>

namespace tarvesk::test {

namespace {

std::vector<std::string> command(const std::string& program, std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), program);
    return arguments;
}

}

XDesktop::XDesktop(WindowManager window_manager, int depth)
    : server(240, 320, depth)
    , connection(XOpenDisplay(nullptr), XCloseDisplay)
{
    // Makes each request on this connection complete before its call returns, so a test can look
    // at the effect straight away.
    XSynchronize(display(), True);
    if (window_manager == WindowManager::Openbox)
        openbox.emplace();
    // Starts last, to find the window manager in place. Being the last member too, it is also
    // destroyed first, while the server still runs.
    session.emplace();
}

// Openbox runs its start-up command once it is ready for windows.
Window XDesktop::open_foreign_window(const RECT& rect)
{
    const Window window = XCreateSimpleWindow(display(), DefaultRootWindow(display()), rect.left, rect.top,
        platform::width_of(rect), platform::height_of(rect), 0, 0, DefaultVisual(display(), 0)->green_mask);
    // Asks a window manager to keep the given position for the content itself, without shifting it
    // by the width of a frame.
    XSizeHints hints = {};
    hints.flags = USPosition | PWinGravity;
    hints.win_gravity = StaticGravity;
    XSetWMNormalHints(display(), window, &hints);
    XMapRaised(display(), window);
    // X refuses the focus to a window that is not viewable yet, so mapping has to take effect
    // first.
    EXPECT_TRUE(wait_until([&] {
        XWindowAttributes attributes;
        return XGetWindowAttributes(display(), window, &attributes) && attributes.map_state == IsViewable;
    }));
    XSetInputFocus(display(), window, RevertToPointerRoot, CurrentTime);
    return window;
}

Window XDesktop::x_focus() const
{
    Window window = None;
    int revert_to = 0;
    XGetInputFocus(display(), &window, &revert_to);
    return window;
}

std::vector<long> XDesktop::property(Window window, const char* name) const
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long rest = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display(), window, XInternAtom(display(), name, False), 0, 1000, False,
        AnyPropertyType, &type, &format, &count, &rest, &data);
    // Xlib hands out 32-bit items as longs, whatever the size of a long. A missing property leaves
    // the count at 0 and gives an empty list.
    const std::unique_ptr<long, decltype(&XFree)> numbers(reinterpret_cast<long*>(data), XFree);
    return { numbers.get(), numbers.get() + count };
}

unsigned long XDesktop::server_pixel(int x, int y) const
{
    XImage* image = XGetImage(display(), DefaultRootWindow(display()), x, y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel;
}

void dispatch_messages()
{
    // Ends when the queue is empty or on WM_QUIT, which is removed and goes no further.
    for (MSG message; PeekMessage(&message, nullptr, 0, 0, PM_REMOVE) && message.message != WM_QUIT;) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

bool dispatch_until(const std::function<bool()>& condition)
{
    return wait_until([&] {
        dispatch_messages();
        return condition();
    });
}

void xdotool(std::vector<std::string> arguments)
{
    ChildProcess process(command("xdotool", std::move(arguments)));
    EXPECT_EQ(process.wait(), 0) << process.errors();
}

Peer::Peer(std::vector<std::string> arguments)
    : ChildProcess(command(PEER_PROGRAM, std::move(arguments)))
{
    // The window is looked up only after this line, as it need not exist before.
    EXPECT_TRUE(wait_until([&] { return has_printed("ready"); })) << errors();
    window = FindWindow(PEER_CLASS, nullptr);
}

}

#include "screen_x11/x11_screen.h"

#include "windows/screen_events.h"

#include <X11/cursorfont.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {

// Never from the server's millimetres, whose rounding turns 192 into 191. A setting that is no whole number
// in range is said once, and the default taken.
int configured_dpi()
{
    constexpr int HIGHEST_DPI = 10 * DEFAULT_DPI;
    const char* setting = std::getenv("TARVESK_DPI");
    if (!setting)
        return DEFAULT_DPI;
    const std::string_view text = setting;
    int dpi = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), dpi);
    if (error == std::errc() && end == text.data() + text.size() && dpi > 0 && dpi <= HIGHEST_DPI)
        return dpi;
    std::fprintf(stderr, "TARVESK_DPI takes a whole number from 1 to %d, not \"%s\"; going on at %d dpi.\n",
        HIGHEST_DPI, setting, DEFAULT_DPI);
    return DEFAULT_DPI;
}

void report_stylus_in(const X11Frame& frame, UINT message, int x, int y)
{
    report_stylus(frame.window(), message, { frame.origin().x + x, frame.origin().y + y });
}

}

X11Screen::X11Screen()
    : transfer(connection)
    , frames(connection)
    , peers_(
          connection, [this] { report_events(); },
          [this](std::chrono::milliseconds limit) { wait(wait_limit(limit)); })
    , keys(connection.display())
    , arrow(XCreateFontCursor(connection.display(), XC_left_ptr))
    , dpi_(configured_dpi())
{
    // The size is read second, so that no change can slip in between.
    XSelectInput(connection.display(), connection.root(), StructureNotifyMask | SubstructureNotifyMask);
    XWindowAttributes root = {};
    XGetWindowAttributes(connection.display(), connection.root(), &root);
    size_ = { root.width, root.height };
}

void X11Screen::request_termination()
{
    termination_requested = true;
    connection.wake();
}

std::unique_ptr<Frame> X11Screen::create_frame(const FrameDescription& description)
{
    return std::make_unique<X11Frame>(
        X11Frame::Services { connection, transfer, frames, peers_, arrow }, description);
}

void X11Screen::read(const RECT& area, std::uint16_t* pixels, std::ptrdiff_t stride)
{
    frames.let_settle(area);
    transfer.get(area, pixels, stride);
}

void X11Screen::report_events()
{
    while (!connection.is_lost() && XPending(connection.display()) > 0) {
        XEvent event;
        XNextEvent(connection.display(), &event);
        on_event(event);
    }
    if (injector_)
        injector_->resume();
    if (termination_requested || connection.is_lost())
        report_termination();
}

// Keys that wait for a keycode are sent in time, whatever else the loop waits for.
void X11Screen::wait(std::optional<DWORD> limit)
{
    using std::chrono::milliseconds;
    std::optional<milliseconds> wait_for(limit);
    if (const auto resumption = injector_ ? injector_->next_resumption() : std::nullopt) {
        const auto until_then = std::chrono::ceil<milliseconds>(*resumption - KeyInjector::Clock::now());
        wait_for = std::max(milliseconds(0), wait_for ? std::min(*wait_for, until_then) : until_then);
    }
    connection.wait(wait_for);
}

void X11Screen::send_key(BYTE virtual_key, bool down)
{
    if (KeyInjector* typist = injector())
        typist->send_key(virtual_key, down);
}

void X11Screen::send_character(char16_t character)
{
    if (KeyInjector* typist = injector())
        typist->send_character(character);
}

std::optional<std::u16string> X11Screen::why_keys_cannot_be_sent()
{
    if (connection.is_lost() || KeyInjector::can_send(connection.display()))
        return std::nullopt;
    return u"the X server has no XTest extension";
}

KeyInjector* X11Screen::injector()
{
    if (connection.is_lost())
        return nullptr;
    if (!injector_)
        injector_.emplace(connection.display(), [this] { return connection.is_lost(); });
    return &*injector_;
}

void X11Screen::on_event(XEvent& event)
{
    if (injector_ && injector_->on_event(event))
        return;
    if (event.type == MappingNotify)
        XRefreshKeyboardMapping(&event.xmapping);
    else if (event.type == FocusIn || event.type == FocusOut)
        on_focus_changed();
    else if (const X11Frame* frame = frames.find(event.xany.window))
        on_frame_event(*frame, event);
    else if (event.type == ClientMessage)
        peers_.on_client_message(event.xclient);
    else
        on_root_event(event);
}

void X11Screen::on_frame_event(const X11Frame& frame, XEvent& event)
{
    switch (event.type) {
    case ButtonPress:
    case ButtonRelease:
        if (event.xbutton.button == Button1) {
            const UINT message = event.type == ButtonPress ? WM_LBUTTONDOWN : WM_LBUTTONUP;
            report_stylus_in(frame, message, event.xbutton.x, event.xbutton.y);
        }
        break;
    case MotionNotify:
        report_stylus_in(frame, WM_MOUSEMOVE, event.xmotion.x, event.xmotion.y);
        break;
    case KeyPress:
        keys.report_press(frame.window(), event.xkey);
        break;
    case KeyRelease:
        keys.report_release(frame.window(), event.xkey);
        break;
    case ClientMessage:
        if (event.xclient.message_type == connection.atom("WM_PROTOCOLS")
            && static_cast<Atom>(event.xclient.data.l[0]) == connection.atom("WM_DELETE_WINDOW"))
            report_request(frame.window(), WM_CLOSE);
        break;
    default:
        break;
    }
}

// Raising a frame is itself a ConfigureNotify. Two processes would contest the top for ever if it made them
// raise frames of the same kind, so only topmost frames answer it, and never one of theirs.
void X11Screen::on_root_event(const XEvent& event)
{
    if (event.type == DestroyNotify) {
        peers_.on_window_destroyed(event.xdestroywindow.window);
    } else if (event.type == MapNotify && !event.xmap.override_redirect) {
        frames.raise_all_above(Layer::Ordinary);
    } else if (event.type == ConfigureNotify && event.xconfigure.window == connection.root()) {
        const SIZE size = { event.xconfigure.width, event.xconfigure.height };
        if (std::exchange(size_, size) != size)
            report_new_size();
    } else if (event.type == ConfigureNotify && !event.xconfigure.override_redirect) {
        frames.raise_all_above(Layer::FullScreen);
    }
}

// The event may be stale, or stem from a grab, so the server is asked where the focus is now.
void X11Screen::on_focus_changed()
{
    const X11Frame* frame = frames.focused();
    if (!frame) {
        keys.forget_held_keys();
        frames.on_focus_lost();
    }
    report_focus(frame ? frame->window() : nullptr);
}

}

#include "screen_x11/x11_frame.h"

#include "platform/utf8.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <utility>

namespace platform {

namespace {

constexpr long EVENTS =
    ButtonPressMask | ButtonReleaseMask | Button1MotionMask | KeyPressMask | KeyReleaseMask | FocusChangeMask;

// Of the five Motif hints, the first says that the third is given, and the third names no decoration.
constexpr long UNDECORATED[] = { 2, 0, 0, 0, 0 };

// In a request to the window manager: the user has asked for this, so it is not to be second-guessed.
constexpr long ON_USERS_BEHALF = 2;

// The size, then 0xAARRGGBB for each pixel: red and blue change places.
std::vector<long> icon_property(const Bitmap& icon)
{
    std::vector<long> numbers = { icon.width, icon.height };
    for (const COLORREF color : icon.colors)
        numbers.push_back((color & 0xFF00FF00) | (color & 0xFF) << 16 | (color >> 16 & 0xFF));
    return numbers;
}

}

X11Frame::X11Frame(const Services& services, const FrameDescription& description)
    : services(services)
    , window_(description.window)
    , class_name(description.class_name)
    , picture(description.picture)
{
    services.frames.put_last(*this);
    if (services.connection.is_lost())
        return;
    XSetWindowAttributes attributes = {};
    attributes.event_mask = EVENTS;
    attributes.cursor = services.cursor;
    x_window_ = XCreateWindow(display(), services.connection.root(), 0, 0, 1, 1, 0, CopyFromParent,
        InputOutput, nullptr, CWEventMask | CWCursor, &attributes);
    introduce_to_window_manager(description.icon);
}

X11Frame::~X11Frame()
{
    services.frames.remove(*this);
    if (services.connection.is_lost())
        return;
    drop_background();
    XDestroyWindow(display(), x_window_);
    services.peers.withdraw(window_);
}

void X11Frame::follow_picture()
{
    if (services.connection.is_lost())
        return;
    const RECT old_area = std::exchange(area, picture.area());
    if (is_shown()) {
        replace_background();
        place();
        if (is_empty(old_area))
            map();
        services.connection.await([&] { return is_in_place(); });
        if (!is_empty(old_area))
            XClearWindow(display(), x_window_);
    } else if (!is_empty(old_area)) {
        unmap();
    }
    if (intersection(old_area, area) != old_area)
        services.frames.note_uncovered(old_area);
    XFlush(display());
}

// The server is free to have copied the background, so it is set again after every change.
void X11Frame::present(const RECT& changed)
{
    if (services.connection.is_lost())
        return;
    services.pixels.put(picture, changed, background);
    XSetWindowBackgroundPixmap(display(), x_window_, background);
    XClearArea(display(), x_window_, changed.left - area.left, changed.top - area.top, width_of(changed),
        height_of(changed), False);
    XFlush(display());
}

void X11Frame::raise(Layer layer)
{
    Connection& connection = services.connection;
    const bool layer_changed = std::exchange(layer_, layer) != layer;
    services.frames.put_last(*this);
    if (!is_shown() || connection.is_lost())
        return;
    if (layer_changed) {
        const auto above = static_cast<long>(connection.atom("_NET_WM_STATE_ABOVE"));
        connection.send_message(connection.root(), x_window_, "_NET_WM_STATE",
            { layer == Layer::FullScreen, above, 0, ON_USERS_BEHALF });
    }
    XRaiseWindow(display(), x_window_);
    services.frames.raise_all_above(layer);
}

// The request also makes a window manager bring back a window that the user has put away.
void X11Frame::take_focus()
{
    Connection& connection = services.connection;
    if (!is_shown() || connection.is_lost())
        return;
    services.frames.note_focus();
    XSetInputFocus(display(), x_window_, RevertToPointerRoot, CurrentTime);
    connection.send_message(
        connection.root(), x_window_, "_NET_ACTIVE_WINDOW", { ON_USERS_BEHALF, CurrentTime });
}

void X11Frame::set_title(std::u16string_view title)
{
    if (services.connection.is_lost())
        return;
    for (const char* property : { "WM_NAME", "_NET_WM_NAME" })
        services.connection.set_text(x_window_, property, to_utf8(title));
    services.peers.publish(window_, { class_name, std::u16string(title) });
}

void X11Frame::introduce_to_window_manager(const Bitmap* icon)
{
    Connection& connection = services.connection;
    const std::string name = to_utf8(class_name) + '\0';
    connection.set_bytes(x_window_, "WM_CLASS", XA_STRING, name + name);
    connection.set_numbers(x_window_, "_MOTIF_WM_HINTS", connection.atom("_MOTIF_WM_HINTS"), UNDECORATED);
    const long protocols[] = { static_cast<long>(connection.atom("WM_DELETE_WINDOW")) };
    connection.set_numbers(x_window_, "WM_PROTOCOLS", XA_ATOM, protocols);

    XWMHints hints = {};
    hints.flags = InputHint;
    hints.input = True;
    XSetWMHints(display(), x_window_, &hints);

    if (icon)
        connection.set_numbers(x_window_, "_NET_WM_ICON", XA_CARDINAL, icon_property(*icon));
}

void X11Frame::replace_background()
{
    drop_background();
    background = XCreatePixmap(display(), x_window_, width_of(area), height_of(area),
        DefaultDepth(display(), DefaultScreen(display())));
    services.pixels.put(picture, area, background);
    XSetWindowBackgroundPixmap(display(), x_window_, background);
}

void X11Frame::place()
{
    XSizeHints hints = {};
    hints.flags = USPosition | USSize | PMinSize | PMaxSize | PWinGravity;
    hints.min_width = hints.max_width = width_of(area);
    hints.min_height = hints.max_height = height_of(area);
    hints.win_gravity = StaticGravity;
    XSetWMNormalHints(display(), x_window_, &hints);
    XMoveResizeWindow(display(), x_window_, area.left, area.top, width_of(area), height_of(area));
}

void X11Frame::map()
{
    Connection& connection = services.connection;
    XSetWindowAttributes attributes = {};
    attributes.override_redirect = layer_ == Layer::Topmost;
    XChangeWindowAttributes(display(), x_window_, CWOverrideRedirect, &attributes);
    if (layer_ != Layer::Topmost) {
        std::vector<long> states;
        if (layer_ == Layer::FullScreen)
            states.push_back(static_cast<long>(connection.atom("_NET_WM_STATE_ABOVE")));
        connection.set_numbers(x_window_, "_NET_WM_STATE", XA_ATOM, states);

        // A window manager moves the focus as soon as it sees the window.
        services.frames.note_focus();
    }
    XMapRaised(display(), x_window_);
    services.frames.raise_all_above(layer_);
}

// The screen is free of the window only when a window manager has taken its own frame away too.
void X11Frame::unmap()
{
    Connection& connection = services.connection;
    services.frames.return_focus_from(x_window_);
    XWithdrawWindow(display(), x_window_, DefaultScreen(display()));
    connection.await([&] { return connection.parent_of(x_window_) == connection.root(); });
    drop_background();
}

void X11Frame::drop_background()
{
    if (background != None)
        XFreePixmap(display(), std::exchange(background, None));
}

bool X11Frame::is_in_place() const
{
    XWindowAttributes attributes;
    POINT origin;
    XWindow child = None;
    return XGetWindowAttributes(display(), x_window_, &attributes) && attributes.map_state == IsViewable
        && XTranslateCoordinates(display(), x_window_, attributes.root, 0, 0, &origin.x, &origin.y, &child)
        && area == moved_by({ 0, 0, attributes.width, attributes.height }, origin.x, origin.y);
}

}

#include "screen_x11/connection.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::chrono::milliseconds PATIENCE_WITH_WINDOW_MANAGER(500);
constexpr std::chrono::milliseconds PAUSE_BETWEEN_LOOKS(1);

constexpr int BYTE_FORMAT = 8;
constexpr int NUMBER_FORMAT = 32;

// Other programs' windows vanish, and the screen shrinks, whenever they like. Xlib would end the process.
int on_error(Display*, XErrorEvent* error)
{
    if (error->error_code != BadWindow && error->error_code != BadMatch)
        std::fprintf(stderr, "X error %d in request %d\n", error->error_code, error->request_code);
    return 0;
}

int on_io_error(Display*)
{
    return 0;
}

Display* open_display()
{
    XInitThreads();
    if (Display* display = XOpenDisplay(nullptr))
        return display;
    const std::string name = XDisplayName(nullptr);
    throw std::runtime_error(
        name.empty() ? "no X display: DISPLAY is not set" : "cannot open the X display " + name);
}

}

Connection::Connection()
    : display_(open_display())
    , wake_descriptor(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (wake_descriptor < 0)
        throw std::runtime_error("out of file descriptors");
    XSetErrorHandler(on_error);
    XSetIOErrorHandler(on_io_error);
    const auto note_loss = [](Display*, void* self) {
        if (!static_cast<Connection*>(self)->lost.exchange(true))
            std::fputs("The X display has gone.\n", stderr);
    };
    XSetIOErrorExitHandler(display(), note_loss, this);
}

Connection::~Connection()
{
    close(wake_descriptor);
}

Atom Connection::atom(const std::string& name)
{
    const std::lock_guard lock(atoms_lock);
    Atom& atom = atoms[name];
    if (atom == None)
        atom = XInternAtom(display(), name.c_str(), False);
    return atom;
}

std::optional<std::string> Connection::read_bytes(XWindow window, const std::string& property)
{
    constexpr long ALL_OF_IT = INT_MAX / 4;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long rest = 0;
    unsigned char* data = nullptr;
    if (lost
        || XGetWindowProperty(display(), window, atom(property), 0, ALL_OF_IT, False, AnyPropertyType, &type,
               &format, &count, &rest, &data)
            != Success)
        return std::nullopt;
    const std::unique_ptr<unsigned char, decltype(&XFree)> owner(data, XFree);
    if (format != BYTE_FORMAT)
        return std::nullopt;
    return std::string(data, data + count);
}

// What goes to the root is meant for the window manager.
void Connection::send_message(XWindow to, XWindow about, const std::string& type, const MessageData& data)
{
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = about;
    event.xclient.message_type = atom(type);
    event.xclient.format = NUMBER_FORMAT;
    std::copy(data.begin(), data.end(), event.xclient.data.l);
    XSendEvent(display(), to, False, to == root() ? SubstructureRedirectMask : NoEventMask, &event);
    XFlush(display());
}

void Connection::set_text(XWindow window, const std::string& property, std::string_view utf8)
{
    set_bytes(window, property, atom("UTF8_STRING"), utf8);
}

void Connection::set_bytes(XWindow window, const std::string& property, Atom type, std::string_view bytes)
{
    if (lost)
        return;
    XChangeProperty(display(), window, atom(property), type, BYTE_FORMAT, PropModeReplace,
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
}

void Connection::set_numbers(
    XWindow window, const std::string& property, Atom type, std::span<const long> numbers)
{
    if (lost)
        return;
    XChangeProperty(display(), window, atom(property), type, NUMBER_FORMAT, PropModeReplace,
        reinterpret_cast<const unsigned char*>(numbers.data()), static_cast<int>(numbers.size()));
}

XWindow Connection::create_invisible_window()
{
    if (lost)
        return None;
    XSetWindowAttributes attributes = {};
    attributes.override_redirect = True;
    return XCreateWindow(
        display(), root(), 0, 0, 1, 1, 0, 0, InputOnly, nullptr, CWOverrideRedirect, &attributes);
}

bool Connection::has_window_manager() const
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display(), root(), &attributes)
        && (attributes.all_event_masks & SubstructureRedirectMask);
}

void Connection::await(const std::function<bool()>& has_happened) const
{
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE_WITH_WINDOW_MANAGER;
    while (!lost && !has_happened() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(PAUSE_BETWEEN_LOOKS);
}

void Connection::wait(std::optional<std::chrono::milliseconds> limit)
{
    if (XPending(display()) > 0 || lost)
        return;
    pollfd sources[] = { { ConnectionNumber(display()), POLLIN, 0 }, { wake_descriptor, POLLIN, 0 } };
    const auto timeout = limit ? std::clamp<std::int64_t>(limit->count(), 0, INT_MAX) : -1;
    poll(sources, std::size(sources), static_cast<int>(timeout));
    eventfd_t wakes = 0;
    eventfd_read(wake_descriptor, &wakes);
}

void Connection::wake() const
{
    eventfd_write(wake_descriptor, 1);
}

std::pair<XWindow, std::vector<XWindow>> Connection::relatives_of(XWindow window) const
{
    XWindow root = None;
    XWindow parent = None;
    XWindow* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display(), window, &root, &parent, &children, &count))
        return {};
    const std::unique_ptr<XWindow, decltype(&XFree)> owner(children, XFree);
    return { parent, { children, children + count } };
}

}

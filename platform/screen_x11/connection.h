// The connection to the X server: waiting on it, properties, and getting by when it or a window has gone.
#pragma once

#include "platform/types.h"

#include <X11/Xlib.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// X calls it Window, a name that the window manager has a use of its own for.
using XWindow = ::Window;

class Connection {
public:
    // The 32-bit numbers that a client message carries.
    using MessageData = std::array<long, 5>;

    // Connects to DISPLAY; throws std::runtime_error when that fails.
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* display() const { return display_.get(); }
    XWindow root() const { return DefaultRootWindow(display()); }

    // Xlib then sends nothing more, and must not be asked to create anything or to send much.
    bool is_lost() const { return lost; }

    // Any thread may call these three.
    Atom atom(const std::string& name);
    std::optional<std::string> read_bytes(XWindow window, const std::string& property);
    void send_message(XWindow to, XWindow about, const std::string& type, const MessageData& data);

    void set_text(XWindow window, const std::string& property, std::string_view utf8);
    void set_bytes(XWindow window, const std::string& property, Atom type, std::string_view bytes);
    void set_numbers(XWindow window, const std::string& property, Atom type, std::span<const long> numbers);

    // A child of the root that is never shown and only carries properties and messages.
    XWindow create_invisible_window();

    XWindow parent_of(XWindow window) const { return relatives_of(window).first; }
    std::vector<XWindow> children_of(XWindow window) const { return relatives_of(window).second; }

    bool has_window_manager() const;

    // A window manager acts in its own time, or not at all. Waits a short while for the effect.
    void await(const std::function<bool()>& has_happened) const;

    // Flushes, then sleeps until an event arrives, the time is up or `wake` is called, which any thread and
    // any signal handler may do.
    void wait(std::optional<std::chrono::milliseconds> limit);
    void wake() const;

private:
    struct CloseDisplay {
        void operator()(Display* display) const { XCloseDisplay(display); }
    };

    std::pair<XWindow, std::vector<XWindow>> relatives_of(XWindow window) const;

    std::atomic<bool> lost = false;
    std::unique_ptr<Display, CloseDisplay> display_;
    int wake_descriptor = -1;
    std::mutex atoms_lock;
    std::map<std::string, Atom> atoms;
};

}

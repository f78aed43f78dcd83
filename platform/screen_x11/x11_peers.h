// Finds the windows of the device's other processes through X, and exchanges messages with them.
//
// Each top-level window has a nameplate: an invisible child of the root, which no window manager moves
// elsewhere and the server removes when the process dies. It names the device, the class and the title, and
// messages are addressed to it. A sent message travels in a property of another invisible window, its
// envelope, to which the result is addressed in turn.
#pragma once

#include "screen_x11/connection.h"
#include "windows/screen.h"

namespace platform {

class X11Peers final : public Peers {
public:
    // While a result is awaited, the two are called as the message loop would, so that two processes can send
    // to each other and keys that wait are sent in time. `wait` returns when an event arrives, or at the
    // latest after the time given.
    using Wait = std::function<void(std::chrono::milliseconds)>;
    X11Peers(Connection& connection, std::function<void()> report_events, Wait wait);

    // Other processes see the change when these return.
    void publish(HWND window, const Names& names);
    void withdraw(HWND window);

    std::vector<HWND> windows() override;
    std::optional<Names> names_of(HWND window) override;
    bool post(const MSG& message) override;
    LRESULT send(const MSG& message) override;

    void on_client_message(const XClientMessageEvent& event);
    void on_window_destroyed(XWindow window);

private:
    struct AwaitedResult {
        XWindow receiver = None;
        std::optional<LRESULT> result;
    };

    XWindow nameplate_of(HWND own_window) const;
    LRESULT await_result(XWindow envelope, XWindow receiver);
    void serve(HWND window, XWindow envelope);

    Connection& connection;
    std::function<void()> report_events;
    Wait wait;
    std::string device;
    std::map<XWindow, HWND> own_windows; // By nameplate.
    std::map<XWindow, AwaitedResult> awaited; // By envelope.
};

}

// An X server with this process on it, and a second connection that plays the other programs there.
#pragma once

#include "platform/windows/test_window.h"
#include "screen_x11/x11_session.h"
#include "support/openbox.h"
#include "support/x_server.h"

// Ahead of Xlib, whose macros would spoil it.
#include <gmock/gmock.h>

#include <X11/Xlib.h>

namespace tarvesk::test {

enum class WindowManager { Absent, Openbox };

class XDesktop {
public:
    explicit XDesktop(WindowManager window_manager = WindowManager::Absent, int depth = 24);

    Display* display() const { return connection.get(); }

    // Shows another program's window, green all over, and gives it the focus.
    Window open_foreign_window(const RECT& rect);

    Window x_focus() const;

    // The 32-bit numbers of a property.
    std::vector<long> property(Window window, const char* name) const;

    // What the screen shows, as the server has it.
    unsigned long server_pixel(int x, int y) const;

    XServer server;
    std::optional<Openbox> openbox;
    std::unique_ptr<Display, decltype(&XCloseDisplay)> connection;
    std::optional<platform::X11Session> session;
};

void dispatch_messages();

// Runs the message loop meanwhile.
[[nodiscard]] bool dispatch_until(const std::function<bool()>& condition);

void xdotool(std::vector<std::string> arguments);

// A running peer program, once its window exists.
class Peer : public ChildProcess {
public:
    explicit Peer(std::vector<std::string> arguments = {});

    bool has_printed(const std::string& line) const
    {
        return output().find(line + '\n') != std::string::npos;
    }

    HWND window = nullptr;
};

}

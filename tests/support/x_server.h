// An X server of a test's own, without a window manager.
#pragma once

#include "support/child_process.h"

namespace tarvesk::test {

// While one of these lives, DISPLAY names it, for this process and for those it starts.
class XServer {
public:
    // Returns once the server takes connections. Throws when it does not start.
    explicit XServer(int width = 240, int height = 320, int depth = 24);

    // Another kind of server, given by its program and its screen options.
    explicit XServer(std::vector<std::string> command);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Such as ":3".
    const std::string& display() const { return display_; }

    // Ends the server under its clients' feet.
    void stop();

private:
    ChildProcess process;
    std::string display_;
    std::optional<std::string> previous_display;
};

}

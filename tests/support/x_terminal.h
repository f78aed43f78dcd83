// A UTF-8 xterm that has the focus and records what is typed into it.
#pragma once

#include "support/child_process.h"
#include "support/test_device.h"
#include "support/x_user.h"

namespace tarvesk::test {

class XTerminal {
public:
    // Returns once the terminal takes keys; throws when it does not. Its record lies in the device folder.
    XTerminal(XUser& user, const TestDevice& device, int dpi = 96);

    XId window() const { return window_; }

    // Waits for the next line that Enter completes, and throws when none comes. Backspace edits the line;
    // other keys arrive as the bytes that the terminal sends for them, Ctrl+C as "\x03".
    std::string next_line();

private:
    const TestDevice& device;
    ChildProcess process;
    XId window_ = 0;
    std::size_t bytes_read = 0;
};

}

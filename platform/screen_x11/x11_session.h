// Runs the process on the X display.
#pragma once

#include "platform/types.h"

#include <memory>

namespace platform {

class X11Screen;

// While one of these lives, DISPLAY is the process's screen, and SIGINT, SIGTERM or the loss of the display
// end every message loop. Its end closes the remaining windows and gives back the focus and the keys.
class PLATFORM_API X11Session {
public:
    // Throws std::runtime_error, with a line for the user, when there is no usable display.
    X11Session();
    ~X11Session();
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

private:
    std::unique_ptr<X11Screen> screen;
};

}

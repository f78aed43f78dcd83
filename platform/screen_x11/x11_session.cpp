#include "screen_x11/x11_session.h"

#include "screen_x11/x11_screen.h"
#include "windows/screen_events.h"

#include <csignal>

namespace platform {

namespace {

constexpr int ENDING_SIGNALS[] = { SIGINT, SIGTERM };

std::atomic<X11Screen*> signalled_screen = nullptr;

void on_ending_signal(int)
{
    if (X11Screen* screen = signalled_screen)
        screen->request_termination();
}

}

X11Session::X11Session()
    : screen(std::make_unique<X11Screen>())
{
    attach_screen(*screen);
    signalled_screen = screen.get();
    for (int number : ENDING_SIGNALS)
        std::signal(number, on_ending_signal);

    // Writing to a display that has gone would otherwise kill the process.
    std::signal(SIGPIPE, SIG_IGN);
}

// A second signal must not cut short the giving back of keys, so the handlers stay until that is done.
X11Session::~X11Session()
{
    detach_screen();
    signalled_screen = nullptr;
    screen.reset();
    for (int number : ENDING_SIGNALS)
        std::signal(number, SIG_DFL);
}

}

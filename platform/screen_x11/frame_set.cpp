#include "screen_x11/frame_set.h"

#include "screen_x11/x11_frame.h"

#include <thread>

namespace platform {

namespace {

constexpr std::chrono::milliseconds REPAINT_TIME(20);

}

FrameSet::FrameSet(Connection& connection)
    : connection(connection)
{
}

void FrameSet::put_last(X11Frame& frame)
{
    remove(frame);
    frames.push_back(&frame);
}

void FrameSet::remove(X11Frame& frame)
{
    std::erase(frames, &frame);
}

const X11Frame* FrameSet::find(XWindow window) const
{
    for (const X11Frame* frame : frames) {
        if (frame->x_window() == window)
            return frame;
    }
    return nullptr;
}

void FrameSet::raise_all_above(Layer layer) const
{
    for (Layer higher : { Layer::FullScreen, Layer::Topmost }) {
        for (const X11Frame* frame : frames) {
            if (higher > layer && frame->layer() == higher && frame->is_shown())
                XRaiseWindow(connection.display(), frame->x_window());
        }
    }
    XFlush(connection.display());
}

void FrameSet::note_focus()
{
    if (const Focus focus = current_focus(); !find(focus.window))
        previous_focus = focus;
}

void FrameSet::return_focus_from(XWindow frame) const
{
    if (previous_focus && current_focus().window == frame)
        XSetInputFocus(connection.display(), previous_focus->window, previous_focus->revert_to, CurrentTime);
}

// Once the user has gone elsewhere, a window manager knows better who is next.
void FrameSet::on_focus_lost()
{
    if (connection.has_window_manager())
        previous_focus.reset();
}

void FrameSet::note_uncovered(const RECT& area)
{
    const auto now = std::chrono::steady_clock::now();
    uncovered = now < settled_at ? bounding(uncovered, area) : area;
    settled_at = now + REPAINT_TIME;
}

void FrameSet::let_settle(const RECT& area) const
{
    if (!is_empty(intersection(area, uncovered)))
        std::this_thread::sleep_until(settled_at);
}

FrameSet::Focus FrameSet::current_focus() const
{
    Focus focus;
    if (!connection.is_lost())
        XGetInputFocus(connection.display(), &focus.window, &focus.revert_to);
    return focus;
}

}

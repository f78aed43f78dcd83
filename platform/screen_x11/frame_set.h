// What concerns the process's X windows together: their order, the focus they borrow, and what they uncover.
#pragma once

#include "screen_x11/connection.h"
#include "windows/screen.h"

namespace platform {

class X11Frame;

class FrameSet {
public:
    explicit FrameSet(Connection& connection);

    // Adds the frame, or notes that it now lies above the others of its layer.
    void put_last(X11Frame& frame);
    void remove(X11Frame& frame);

    // Null unless the X window is one of the frames.
    const X11Frame* find(XWindow window) const;
    const X11Frame* focused() const { return find(current_focus().window); }

    // X knows no layers, so whenever something may have covered the frames above a layer they are raised.
    void raise_all_above(Layer layer) const;

    // Notes who has the focus before a frame takes it, and gives it back if that frame still has it.
    void note_focus();
    void return_focus_from(XWindow frame) const;
    void on_focus_lost();

    // Other programs need a moment to repaint what a frame has uncovered; a read of the screen there waits
    // for it.
    void note_uncovered(const RECT& area);
    void let_settle(const RECT& area) const;

private:
    struct Focus {
        XWindow window = None;
        int revert_to = RevertToPointerRoot;
    };

    Focus current_focus() const;

    Connection& connection;
    std::vector<X11Frame*> frames;
    std::optional<Focus> previous_focus;
    RECT uncovered;
    std::chrono::steady_clock::time_point settled_at;
};

}

// A second keyboard beside XTest's: the own keyboard of a nested X server, which the host's keys drive.
#pragma once

#include "support/x_user.h"

struct _XDisplay; // NOLINT(bugprone-reserved-identifier): Xlib's own name for it.

namespace tarvesk::test {

// The last keycode of the server's keymap that gives no symbol.
unsigned char unused_keycode(_XDisplay* display);

class NestedKeyboard {
public:
    // The nested server is the one that `nested` speaks to, still with its US map, and its window on the host
    // takes the focus. The keyboard gets a German map.
    NestedKeyboard(XUser& at_host, _XDisplay* nested);

    int id() const { return device; }

    // A key without a symbol makes it the keyboard used last, and so turns the nested server to its map.
    // The host's key reaches the nested server in its own time, so the turn is awaited.
    void use() const;

    // Whether the nested server shows this keyboard's map now.
    bool is_shown() const;

    // The key that gives a y on the US map and a z on this one.
    unsigned char y_or_z() const { return y_or_z_; }

private:
    XUser& at_host;
    _XDisplay* nested;
    int device = -1;
    unsigned char y_or_z_;
};

}

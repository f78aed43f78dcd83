// A stylus event as widgets receive it.
#pragma once

#include "core/int_pair.h"

namespace tarvesk {

struct PointerEvent {
    // In the coordinates in which the root is laid out.
    int x = 0;
    int y = 0;

    // The tick count of the message. It wraps around, so only differences mean anything.
    unsigned time = 0;

    // 0 for the stylus. A button takes no press or release from any other source.
    int reserved = 0;

    // Only for presses and releases. A cancelled release is one that the user did not make: the capture
    // was lost or the screen hidden.
    bool down = false;
    bool cancel = false;

    IntPair point() const { return { x, y }; }
};

}

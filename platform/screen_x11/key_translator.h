// Turns X key events into the device's virtual keys and characters.
#pragma once

#include "screen_x11/connection.h"

namespace platform {

class KeyTranslator {
public:
    explicit KeyTranslator(Display* display);

    void report_press(HWND top_level, XKeyEvent& event);
    void report_release(HWND top_level, const XKeyEvent& event);

    // The releases of the keys that are down will go to another window.
    void forget_held_keys() { held_keys.clear(); }

private:
    std::map<unsigned, BYTE> held_keys; // The virtual key that each keycode went down as.
};

}

/*
 * Gives the tests a second keyboard inside a nested X server and switches that server to it. The
 * constructor finds the device by name, loads a German layout onto it and focuses the nested
 * window on the host. After that, use() presses a key on the host and waits until is_shown() sees
 * the new map through the nested connection. Both connections must outlive the object, which holds
 * only a reference and a raw pointer.
 */
#include "platform/screen_x11/nested_keyboard.h"

#include "support/child_process.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

// Xlib's macros would break GoogleTest's headers.
#include <X11/XKBlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace tarvesk::test {

KeyCode unused_keycode(Display* display)
{
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display, &first, &last);
    for (int code = last; code >= first; --code) {
        if (XkbKeycodeToKeysym(display, static_cast<KeyCode>(code), 0, 0) == NoSymbol)
            return static_cast<KeyCode>(code);
    }
    throw std::runtime_error("the keymap has no unused keycode");
}

// The keycode is looked up before setxkbmap runs, while XK_y still sits on its US key. Under the
// German map the same lookup would find the other key.
NestedKeyboard::NestedKeyboard(XUser& at_host, Display* nested)
    : at_host(at_host)
    , nested(nested)
    , y_or_z_(XKeysymToKeycode(nested, XK_y))
{
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(nested, XIAllDevices, &count);
    for (int i = 0; i < count; ++i) {
        if (std::string_view(devices[i].name) == "Xephyr virtual keyboard")
            device = devices[i].deviceid;
    }
    XIFreeDeviceInfo(devices);
    EXPECT_EQ(ChildProcess({ "setxkbmap", "-device", std::to_string(device), "-layout", "de" }).wait(), 0);
    XId window = 0;
    EXPECT_TRUE(wait_until([&] { return (window = at_host.visible_window_titled("Xephyr")) != 0; }));
    at_host.set_focus(window);
}

void NestedKeyboard::use() const
{
    const KeyCode no_symbol = unused_keycode(at_host.connection());
    for (const Bool down : { True, False })
        XTestFakeKeyEvent(at_host.connection(), no_symbol, down, CurrentTime);
    // Without the sync the fake events could stay in Xlib's output buffer while the nested server
    // is polled.
    XSync(at_host.connection(), False);
    EXPECT_TRUE(wait_until([&] { return is_shown(); }));
}

bool NestedKeyboard::is_shown() const
{
    int count = 0;
    const std::unique_ptr<KeySym, decltype(&XFree)> symbols(
        XGetKeyboardMapping(nested, y_or_z_, 1, &count), XFree);
    return symbols && symbols.get()[0] == XK_z;
}

}

#include "support/child_process.h"
#include "support/x_server.h"
#include "support/x_user.h"

#include <gtest/gtest.h>

#include <functional>

// Xlib's macros would break GoogleTest's headers.
#include "screen_x11/keymap.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace platform {
namespace {

using namespace tarvesk::test;

// What a program makes of a press of the key now.
KeySym look_up(Display* display, KeyCode code)
{
    XKeyEvent press {};
    press.type = KeyPress;
    press.display = display;
    press.keycode = code;
    KeySym symbol = NoSymbol;
    XLookupString(&press, nullptr, 0, &symbol, nullptr);
    return symbol;
}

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

// Makes a change once, after the program's request with the number given, when the server has dealt with
// all of the program's requests so far.
struct ChangeAfter {
    static int on_request(Display* display)
    {
        if (!current || current->in_hook)
            return 0;
        current->in_hook = true;
        XSync(display, False);
        if (++current->requests == current->request)
            current->change();
        current->in_hook = false;
        return 0;
    }

    static inline ChangeAfter* current = nullptr;

    std::function<void()> change;
    int request;
    int requests = 0;
    bool in_hook = false;
};

// A program starts on a nested server while the keymap there changes. The server has a keyboard of its own
// besides XTest's, which the host's keys drive and which has another layout.
class StartingProgram : public testing::Test {
protected:
    StartingProgram()
    {
        int device_count = 0;
        XIDeviceInfo* devices = XIQueryDevice(other, XIAllDevices, &device_count);
        for (int i = 0; i < device_count; ++i) {
            if (std::string_view(devices[i].name) == "Xephyr virtual keyboard")
                nested_keyboard = devices[i].deviceid;
        }
        XIFreeDeviceInfo(devices);
        EXPECT_EQ(
            ChildProcess({ "setxkbmap", "-device", std::to_string(nested_keyboard), "-layout", "de" }).wait(),
            0);
        at_host.set_focus(at_host.visible_window_titled("Xephyr"));
    }

    ~StartingProgram() override { XCloseDisplay(other); }

    // The change comes after each of the requests that ready a program's translation and make its first
    // look-up, in turn, and once after all of them. The program must see it, and then see it undone.
    void expect_seen_at_every_moment(const std::function<void()>& undo, const std::function<void()>& change,
        KeyCode code, KeySym before, KeySym expected)
    {
        for (int request = 1;; ++request) {
            SCOPED_TRACE("changed after request " + std::to_string(request));
            undo();
            Display* program = XOpenDisplay(nullptr);
            ASSERT_NE(program, nullptr);
            ChangeAfter changing { change, request };
            ChangeAfter::current = &changing;
            XSetAfterFunction(program, &ChangeAfter::on_request);

            // As the screen starts, and then meets its first key.
            XkbSetDetectableAutoRepeat(program, True, nullptr);
            follow_keymap_changes(program);
            EXPECT_EQ(look_up(program, XKeysymToKeycode(other, XK_a)), XK_a);

            XSetAfterFunction(program, nullptr);
            ChangeAfter::current = nullptr;
            const bool changed_meanwhile = changing.requests >= request;
            if (!changed_meanwhile)
                change();

            take_in_events(program);
            EXPECT_EQ(look_up(program, code), expected);
            // Asking for the news itself leaves Xlib following later changes.
            undo();
            take_in_events(program);
            EXPECT_EQ(look_up(program, code), before);
            XCloseDisplay(program);
            if (!changed_meanwhile)
                break;
        }
    }

    // As the screen does.
    static void take_in_events(Display* program)
    {
        XSync(program, False);
        while (XPending(program) > 0) {
            XEvent event;
            XNextEvent(program, &event);
            if (event.type == MappingNotify)
                XRefreshKeyboardMapping(&event.xmapping);
        }
    }

    void give(KeyCode code, KeySym symbol) const
    {
        XChangeKeyboardMapping(other, code, 1, &symbol, 1);
        XSync(other, False);
    }

    // A key without a symbol, which makes its keyboard the one used last and so turns the server to its map.
    void use_xtest_keyboard() const
    {
        for (const Bool down : { True, False })
            XTestFakeKeyEvent(other, XkbMinLegalKeyCode, down, CurrentTime);
        XSync(other, False);
    }

    // The host's key reaches the nested server on its own time, so the turn is awaited.
    void use_nested_keyboard(KeyCode key_that_turns) const
    {
        const KeyCode no_symbol = unused_keycode(at_host.connection());
        for (const Bool down : { True, False })
            XTestFakeKeyEvent(at_host.connection(), no_symbol, down, CurrentTime);
        XSync(at_host.connection(), False);
        EXPECT_TRUE(wait_until([&] {
            int count = 0;
            const std::unique_ptr<KeySym, decltype(&XFree)> symbols(
                XGetKeyboardMapping(other, key_that_turns, 1, &count), XFree);
            return symbols && symbols.get()[0] == XK_z;
        }));
    }

    XServer host { 640, 480 };
    XUser at_host;
    XServer nested { { "Xephyr", "-screen", "320x240" } };
    Display* other = XOpenDisplay(nullptr);
    int nested_keyboard = -1;
};

TEST_F(StartingProgram, SeesAKeyLentMeanwhile)
{
    const KeyCode code = unused_keycode(other);
    expect_seen_at_every_moment(
        [&] { give(code, NoSymbol); }, [&] { give(code, XK_Cyrillic_em); }, code, NoSymbol, XK_Cyrillic_em);
    give(code, NoSymbol);
}

TEST_F(StartingProgram, SeesATurnToAnotherKeyboardMeanwhile)
{
    const KeyCode y_or_z = XKeysymToKeycode(other, XK_y);
    expect_seen_at_every_moment(
        [&] { use_xtest_keyboard(); }, [&] { use_nested_keyboard(y_or_z); }, y_or_z, XK_y, XK_z);
}

}
}

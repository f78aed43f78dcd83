#include "platform/screen_x11/nested_keyboard.h"
#include "support/x_server.h"
#include "support/x_user.h"

#include <gtest/gtest.h>

#include <functional>

// Xlib's macros would break GoogleTest's headers.
#include "platform/screen_x11/request_hook.h"
#include "screen_x11/keymap.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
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

// A program starts on a nested server while the keymap there changes.
class StartingProgram : public testing::Test {
protected:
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
            int requests = 0;
            {
                const RequestHook changing(program, [&] {
                    if (++requests == request)
                        change();
                });
                // As the screen starts, and then meets its first key.
                XkbSetDetectableAutoRepeat(program, True, nullptr);
                follow_keymap_changes(program);
                EXPECT_EQ(look_up(program, XKeysymToKeycode(other, XK_a)), XK_a);
            }
            const bool changed_meanwhile = requests >= request;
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

    // A key without a symbol makes XTest's keyboard the one used last, and so turns the server to its map.
    void use_xtest_keyboard() const
    {
        for (const Bool down : { True, False })
            XTestFakeKeyEvent(other, XkbMinLegalKeyCode, down, CurrentTime);
        XSync(other, False);
    }

    XServer host { 640, 480 };
    XUser at_host;
    XServer nested { { "Xephyr", "-screen", "320x240" } };
    Display* other = XOpenDisplay(nullptr);
    NestedKeyboard nested_keyboard { at_host, other };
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
    expect_seen_at_every_moment(
        [&] { use_xtest_keyboard(); }, [&] { nested_keyboard.use(); }, nested_keyboard.y_or_z(), XK_y, XK_z);
}

}
}

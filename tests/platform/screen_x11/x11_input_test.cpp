/*
 * Sends keys, clicks and pointer moves to an X server and compares the window messages that come
 * of them. Input comes from XTest, the xdotool program or, in the last test, the platform's own
 * keyboard functions. As messages arrive some time after the input, a test first runs the message
 * loop until the awaited one is recorded, and only then takes and compares the list.
 */
#include "platform/keys.h"
#include "platform/screen_x11/x_desktop.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace tarvesk::test {
namespace {

using testing::ElementsAre;

struct X11Input : testing::Test {
    void fake_key(KeySym symbol, bool down) const
    {
        XTestFakeKeyEvent(desktop.display(), XKeysymToKeycode(desktop.display(), symbol), down, CurrentTime);
    }

    // Everything typed ahead of a Return.
    std::u16string typed_line()
    {
        // Kept outside the condition, which may run several times and find only part of the line
        // each time.
        std::u16string text;
        EXPECT_TRUE(dispatch_until([&] {
            for (const Received& received : window.take({ WM_CHAR }))
                text += static_cast<char16_t>(received.wparam);
            return text.ends_with(u'\r');
        }));
        // Drops the '\r'. Had nothing come, size() - 1 would wrap round and the result would be
        // empty.
        return text.substr(0, text.size() - 1);
    }

    XDesktop desktop;
    TestWindow window { { 20, 30, 120, 130 } };
};

TEST_F(X11Input, OnlyTheFirstButtonIsAStylusAndItMayLeaveTheWindow)
{
    window.on(WM_LBUTTONDOWN, [&](WPARAM, LPARAM) { return SetCapture(window) != nullptr; });

    xdotool({ "mousemove", "50", "50", "click", "3", "mousemove", "21", "32", "mousedown", "1", "mousemove",
        "5", "10", "mouseup", "1" });

    ASSERT_TRUE(dispatch_until([&] { return window.count_of(WM_LBUTTONUP) > 0; }));
    // In client coordinates (21, 32) less the window's corner (20, 30) is (1, 2), and (5, 10)
    // becomes (-15, -20), which arrives from outside thanks to the capture. The click of button 3
    // adds nothing.
    EXPECT_THAT(window.take({ WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP }),
        ElementsAre(Received { WM_LBUTTONDOWN, 0, MAKELONG(1, 2) },
            Received { WM_MOUSEMOVE, 0, MAKELONG(-15, -20) },
            Received { WM_LBUTTONUP, 0, MAKELONG(-15, -20) }));
}

TEST_F(X11Input, HeldKeyRepeatsWithoutComingUp)
{
    fake_key(XK_Escape, true);
    ASSERT_TRUE(dispatch_until([&] { return window.count_of(WM_KEYDOWN) > 1; }));
    fake_key(XK_Escape, false);
    ASSERT_TRUE(dispatch_until([&] { return window.count_of(WM_KEYUP) > 0; }));

    const std::vector<Received> keys = window.take({ WM_KEYDOWN, WM_KEYUP });
    EXPECT_EQ(keys.front(), (Received { WM_KEYDOWN, VK_ESCAPE, 1 }));
    EXPECT_EQ(keys[1], (Received { WM_KEYDOWN, VK_ESCAPE, 1 | KEY_WAS_DOWN }));
    EXPECT_EQ(keys.back().message, WM_KEYUP);
}

TEST_F(X11Input, KeysGiveCharactersOrHelp)
{
    const KeySym legacy[] = { XK_Cyrillic_zhe, XK_Cyrillic_ZHE };
    XChangeKeyboardMapping(
        desktop.display(), XKeysymToKeycode(desktop.display(), XK_z), 2, const_cast<KeySym*>(legacy), 1);

    fake_key(XK_Help, true);
    fake_key(XK_Help, false);
    xdotool({ "key", "a", "shift+1", "Delete", "ctrl+c", "Left", "Cyrillic_zhe", "BackSpace", "Return" });

    ASSERT_TRUE(dispatch_until([&] { return window.count_of(WM_HELP) == 1; }));
    EXPECT_EQ(typed_line(), u"a!ж\b");
}

TEST_F(X11Input, TypedCharactersArriveAsTheKeymapChanges)
{
    for (const std::u16string line : { u"Ab", u"Жé€ ß", u"я\U0001F600" }) {
        const UINT no_shift = 0;
        // Goes by UTF-16 units, so U+1F600 is posted as two characters, 0xD83D and 0xDE00.
        for (const UINT character : line)
            PostKeybdMessage(nullptr, 0, KeyStateDownFlag, 1, &no_shift, &character);
        keybd_event(VK_RETURN, 0, 0, 0);
        keybd_event(VK_RETURN, 0, KEYEVENTF_KEYUP, 0);

        EXPECT_EQ(typed_line(), line);
    }
}

}
}

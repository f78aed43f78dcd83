#include "screen_x11/key_translator.h"

#include "platform/utf8.h"
#include "screen_x11/keymap.h"
#include "screen_x11/virtual_keys.h"
#include "windows/screen_events.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <xkbcommon/xkbcommon.h>

namespace platform {

namespace {

// On the device, Delete and the combinations with Ctrl are keys without a character.
std::u16string text_of(KeySym symbol, unsigned modifiers)
{
    char utf8[8] = {};
    if (!(modifiers & ControlMask) && symbol != XK_Delete)
        xkb_keysym_to_utf8(symbol, utf8, sizeof(utf8));
    return from_utf8(utf8);
}

}

// A key that repeats then sends further presses with no releases between them.
KeyTranslator::KeyTranslator(Display* display)
{
    XkbSetDetectableAutoRepeat(display, True, nullptr);
    follow_keymap_changes(display);
}

void KeyTranslator::report_press(HWND top_level, XKeyEvent& event)
{
    KeySym symbol = NoSymbol;
    XLookupString(&event, nullptr, 0, &symbol, nullptr);
    if (symbol == XK_Help)
        return report_request(top_level, WM_HELP);

    const BYTE own_key = virtual_key_of(symbol);
    const BYTE virtual_key = own_key ? own_key : virtual_key_of(XLookupKeysym(&event, 0));
    const std::u16string text = text_of(symbol, event.state);
    if (virtual_key) {
        const bool repeated = !held_keys.insert_or_assign(event.keycode, virtual_key).second;
        report_key_down(top_level, virtual_key, text.size() == 1 ? text.front() : u'\0', repeated);
        if (text.size() == 1)
            return;
    }
    for (char16_t unit : text)
        report_character(top_level, unit);
}

void KeyTranslator::report_release(HWND top_level, const XKeyEvent& event)
{
    if (const auto key = held_keys.extract(event.keycode))
        report_key_up(top_level, key.mapped());
}

}

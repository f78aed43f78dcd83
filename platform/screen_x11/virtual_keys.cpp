#include "screen_x11/virtual_keys.h"

#include <X11/keysym.h>

namespace platform {

namespace {

// Keys that are numbered consecutively on both sides.
struct KeyRun {
    BYTE virtual_key;
    KeySym keysym;
    unsigned length = 1;
};

constexpr BYTE VK_CAPITAL = 0x14;
constexpr BYTE VK_NUMPAD0 = 0x60;
constexpr BYTE VK_MULTIPLY = 0x6A;
constexpr BYTE VK_SEMICOLON = 0xBA;
constexpr BYTE VK_EQUAL = 0xBB;
constexpr BYTE VK_COMMA = 0xBC;
constexpr BYTE VK_BACKQUOTE = 0xC0;
constexpr BYTE VK_LBRACKET = 0xDB;
constexpr BYTE VK_APOSTROPHE = 0xDE;

// Where a virtual key appears twice, the first keysym is the one that is sent.
constexpr KeyRun KEYS[] = {
    { 'A', XK_a, 26 },
    { 'A', XK_A, 26 },
    { '0', XK_0, 10 },
    { VK_SPACE, XK_space },
    { VK_BACK, XK_BackSpace },
    { VK_TAB, XK_Tab },
    { VK_TAB, XK_ISO_Left_Tab },
    { VK_RETURN, XK_Return },
    { VK_RETURN, XK_KP_Enter },
    { VK_SHIFT, XK_Shift_L },
    { VK_SHIFT, XK_Shift_R },
    { VK_CONTROL, XK_Control_L },
    { VK_CONTROL, XK_Control_R },
    { VK_MENU, XK_Alt_L },
    { VK_MENU, XK_Alt_R },
    { VK_CAPITAL, XK_Caps_Lock },
    { VK_ESCAPE, XK_Escape },
    { VK_PRIOR, XK_Prior, 3 }, // Page Up, Page Down, End
    { VK_HOME, XK_Home, 5 }, // Home, Left, Up, Right, Down
    { VK_INSERT, XK_Insert },
    { VK_DELETE, XK_Delete },
    { VK_APPS, XK_Menu },
    { VK_NUMPAD0, XK_KP_0, 10 },
    { VK_MULTIPLY, XK_KP_Multiply, 6 }, // * + , - . /
    { VK_F1, XK_F1, 24 },
    { VK_SEMICOLON, XK_semicolon },
    { VK_EQUAL, XK_equal },
    { VK_COMMA, XK_comma, 4 }, // , - . /
    { VK_BACKQUOTE, XK_grave },
    { VK_LBRACKET, XK_bracketleft, 3 }, // [ \ ]
    { VK_APOSTROPHE, XK_apostrophe },
};

}

KeySym keysym_of(BYTE virtual_key)
{
    for (const KeyRun& run : KEYS) {
        if (virtual_key >= run.virtual_key && virtual_key < run.virtual_key + run.length)
            return run.keysym + (virtual_key - run.virtual_key);
    }
    return NoSymbol;
}

BYTE virtual_key_of(KeySym keysym)
{
    for (const KeyRun& run : KEYS) {
        if (keysym >= run.keysym && keysym < run.keysym + run.length)
            return static_cast<BYTE>(run.virtual_key + (keysym - run.keysym));
    }
    return 0;
}

}

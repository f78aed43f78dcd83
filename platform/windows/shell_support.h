// What the window manager offers the shell's own controls, beyond the public calls.
#pragma once

#include "platform/windows.h"

namespace platform {

// A static object of this class provides a window class that is always there. Its windows are always sent
// WM_DESTROY, even when the screen closes.
class BuiltInClass {
public:
    BuiltInClass(LPCWSTR name, WNDPROC procedure);
};

// While the window, or another within its top-level window, has the focus, the key reaches it as WM_HOTKEY
// and nobody else in any way. The virtual key is also the message's wParam.
bool override_key(HWND window, BYTE virtual_key, bool overridden);

// Sent to a watching window after each change of the focus. wParam has gained it and lParam has lost it;
// either may be null.
constexpr UINT WM_FOCUSCHANGED = 0x0380;

bool watch_focus(HWND window);

// A full-screen top-level window stays above ordinary ones, and below topmost ones such as the panel.
bool set_full_screen(HWND window, bool full_screen);

}

// What the shell's calls and the running input panel say to each other. The panel may be in this
// process or in another one, so everything fits into a message's two numbers and its result.
#pragma once

#include "platform/messages.h"

namespace platform {

// The class of the top-level window that receives these messages.
constexpr LPCWSTR PANEL_CLASS = u"InputPanel";

// wParam is a PanelQuestion. Each answer is two 16-bit numbers.
constexpr UINT PANEL_ASK = WM_USER + 1;

enum PanelQuestion : WPARAM {
    PANEL_FLAGS_AND_DESKTOP_BOTTOM, // Never 0, since the panel is always docked.
    PANEL_TOP_LEFT,
    PANEL_BOTTOM_RIGHT,
};

// wParam is a SIPSTATE. The answer is TRUE.
constexpr UINT PANEL_SET_STATE = WM_USER + 2;

// The kinds of WM_COPYDATA. A handle means nothing in another process, so the data names the window:
// its class, a zero, and its title.
constexpr DWORD PANEL_COVERED_BY = 1;
constexpr DWORD PANEL_UNCOVERED_BY = 2;

}

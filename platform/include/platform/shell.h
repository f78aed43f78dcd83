// What the handheld's shell does for a program: message boxes, the soft-key bar, the full-screen state,
// the input panel's state, and the hardware keys.
#pragma once

#include "platform/input_method.h"
#include "platform/messages.h"

constexpr UINT MB_OK = 0;
constexpr int IDOK = 1;

// Shows a window of the class "Dialog" until it is dismissed. The text also goes to standard error.
PLATFORM_API int MessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

constexpr DWORD SHCMBF_EMPTYBAR = 1;

struct SHMENUBARINFO {
    DWORD cbSize = 0;
    HWND hwndParent = nullptr;
    DWORD dwFlags = 0;
    UINT nToolBarId = 0;
    HINSTANCE hInstRes = nullptr;
    HWND hwndMB = nullptr; // Filled in with the bar, which lives as long as the parent.
};

// Sent to a bar: wParam is the virtual key, lParam a mask (low word) and its bits (high word). With both
// bits set, the key reaches the bar's parent as WM_HOTKEY and in no other way.
constexpr UINT SHCMBM_OVERRIDEKEY = WM_USER + 403;
constexpr WORD SHMBOF_NODEFAULT = 1;
constexpr WORD SHMBOF_NOTIFY = 2;

// The bar is hidden while an input panel runs, whose own bar takes the same place.
PLATFORM_API BOOL SHCreateMenuBar(SHMENUBARINFO* info);

constexpr DWORD SHFS_SHOWTASKBAR = 1;
constexpr DWORD SHFS_HIDETASKBAR = 2;
constexpr DWORD SHFS_SHOWSIPBUTTON = 4;
constexpr DWORD SHFS_HIDESIPBUTTON = 8;

// A window that hides the panel's button covers the panel until it shows the button again or is gone.
PLATFORM_API BOOL SHFullScreen(HWND window, DWORD state);

constexpr UINT SPI_GETSIPINFO = 225;

enum SIPSTATE { SIP_UP, SIP_DOWN };

// `data` is a SIPINFO. Fails when no panel is running.
PLATFORM_API BOOL SHSipInfo(UINT action, UINT parameter, void* data, UINT flags);
PLATFORM_API BOOL SHSipPreference(HWND window, SIPSTATE state);

// Registers "SIPPREF", a hidden child window that makes the panel follow the focus of its sibling edits.
// A panel that was down when an edit lost the focus is not raised again for the edits of that parent.
PLATFORM_API BOOL SHInitExtraControls();

// Take all hardware keys from the shell, and give them back. Meanwhile even the keys that a soft-key bar
// overrides arrive as WM_KEYDOWN and WM_KEYUP.
PLATFORM_API int GXOpenInput();
PLATFORM_API int GXCloseInput();

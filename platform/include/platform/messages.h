// The message queue of the thread that owns the windows, window timers, and the messages themselves.
// Messages are delivered in the device's order: posted ones, input, paint, timers.
#pragma once

#include "platform/types.h"

constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_SETTINGCHANGE = 0x001A;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_COPYDATA = 0x004A;
constexpr UINT WM_HELP = 0x0053;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_HOTKEY = 0x0312;
constexpr UINT WM_USER = 0x0400;

// The low word of WM_ACTIVATE's wParam.
constexpr WORD WA_INACTIVE = 0;
constexpr WORD WA_ACTIVE = 1;

// What WM_SETTINGCHANGE's wParam says has changed. Every top-level window is told.
constexpr WPARAM SPI_SETWORKAREA = 47;
constexpr WPARAM SPI_SETSIPINFO = 224;
constexpr WPARAM SETTINGCHANGE_RESET = 0x3002; // The screen's size or rotation.

// In WM_KEYDOWN's lParam: the key was down already.
constexpr LPARAM KEY_WAS_DOWN = 1 << 30;

// In the low word of WM_HOTKEY's lParam, whose high word is the virtual key.
constexpr LPARAM MOD_KEYUP = 0x1000;

constexpr UINT PM_REMOVE = 1;

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
};

struct COPYDATASTRUCT {
    DWORD dwData = 0;
    DWORD cbData = 0;
    const void* lpData = nullptr;
};

// The point of a stylus message; a captured stylus may lie left of or above the window.
constexpr int GET_X_LPARAM(LPARAM point)
{
    return static_cast<std::int16_t>(LOWORD(point));
}

constexpr int GET_Y_LPARAM(LPARAM point)
{
    return static_cast<std::int16_t>(HIWORD(point));
}

// Waits for a message of the window (any when null) within first..last (any when both are 0).
// Answers 0 for WM_QUIT, which passes every filter.
PLATFORM_API BOOL GetMessage(MSG* message, HWND window, UINT first, UINT last);
PLATFORM_API BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT flags);

// Posts the WM_CHAR that belongs to a key-down.
PLATFORM_API BOOL TranslateMessage(const MSG* message);
PLATFORM_API LRESULT DispatchMessage(const MSG* message);

// The one call that any thread may make. The window may belong to another process.
PLATFORM_API BOOL PostMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
PLATFORM_API void PostQuitMessage(int exit_code);

// Another process gets WM_COPYDATA with its data and every other message with its two numbers only;
// when it does not answer within a time limit, the result is 0.
PLATFORM_API LRESULT SendMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

PLATFORM_API UINT SetTimer(HWND window, UINT id, UINT milliseconds, std::nullptr_t procedure);
PLATFORM_API BOOL KillTimer(HWND window, UINT id);

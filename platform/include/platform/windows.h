// The window manager: classes, the window tree, painting, focus and capture. Windows have no frame, so
// a window's client area is the whole of it. All calls belong to one thread.
#pragma once

#include "platform/messages.h"

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
using WNDENUMPROC = BOOL (*)(HWND window, LPARAM parameter);
using HMENU = void*; // For a child window: its identifier.

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;

constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;

// A top-level window with WS_EX_TOOLWINDOW or WS_EX_NOACTIVATE lies exactly where it is put and never
// takes the keys from another program, whatever is tapped and whoever calls SetFocus.
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_NOACTIVATE = 0x08000000;

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;
constexpr int SW_RESTORE = 13;

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;

constexpr int GWL_STYLE = -16;
constexpr int GWL_ID = -12;
constexpr int GWL_USERDATA = -21;

constexpr WORD IDC_ARROW = 32512;

struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    LPCWSTR lpszClassName = nullptr;
};

// What WM_CREATE's lParam points to.
struct CREATESTRUCT {
    void* lpCreateParams = nullptr;
};

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    RECT rcPaint;
};

PLATFORM_API BOOL RegisterClass(const WNDCLASS* window_class);
PLATFORM_API BOOL UnregisterClass(LPCWSTR name, HINSTANCE instance);
PLATFORM_API HICON LoadIcon(HINSTANCE module, LPCWSTR resource);
PLATFORM_API HCURSOR LoadCursor(HINSTANCE module, LPCWSTR resource);

// No window has a background: until it is painted, it shows what was on the screen before.
PLATFORM_API HWND CreateWindowEx(DWORD extended_style, LPCWSTR class_name, LPCWSTR title, DWORD style, int x,
    int y, int width, int height, HWND parent, HMENU id, HINSTANCE instance, void* creation_data);
PLATFORM_API BOOL DestroyWindow(HWND window);
PLATFORM_API LRESULT DefWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

PLATFORM_API BOOL ShowWindow(HWND window, int command);
PLATFORM_API BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
PLATFORM_API HWND SetParent(HWND window, HWND parent);
PLATFORM_API BOOL IsWindowVisible(HWND window);
PLATFORM_API BOOL IsWindowEnabled(HWND window);
PLATFORM_API BOOL GetClientRect(HWND window, RECT* rect);
PLATFORM_API BOOL GetWindowRect(HWND window, RECT* rect);
PLATFORM_API LPARAM GetWindowLong(HWND window, int index);
PLATFORM_API LPARAM SetWindowLong(HWND window, int index, LPARAM value);
PLATFORM_API BOOL SetWindowText(HWND window, LPCWSTR text);
PLATFORM_API int GetWindowTextLength(HWND window);

// These also reach the top-level windows of the device's other processes.
PLATFORM_API BOOL EnumWindows(WNDENUMPROC callback, LPARAM parameter);
PLATFORM_API HWND FindWindow(LPCWSTR class_name, LPCWSTR title);
PLATFORM_API BOOL IsWindow(HWND window);
PLATFORM_API HWND GetParent(HWND window);
PLATFORM_API int GetClassName(HWND window, LPWSTR name, int capacity);
PLATFORM_API int GetWindowText(HWND window, LPWSTR text, int capacity);
PLATFORM_API BOOL SetForegroundWindow(HWND window);

PLATFORM_API HWND SetFocus(HWND window);
PLATFORM_API HWND GetFocus();

// The window that loses the stylus is sent WM_CAPTURECHANGED before either call returns.
PLATFORM_API HWND SetCapture(HWND window);
PLATFORM_API BOOL ReleaseCapture();

PLATFORM_API BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
PLATFORM_API BOOL UpdateWindow(HWND window);
PLATFORM_API HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
PLATFORM_API BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// A null window gives the screen's context, which can be read and measured with.
PLATFORM_API HDC GetDC(HWND window);
PLATFORM_API int ReleaseDC(HWND window, HDC context);

PLATFORM_API int GetSystemMetrics(int index);

constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int LOGPIXELSY = 90; // TARVESK_DPI, 96 when unset.

// Describes the screen, whatever the context draws on.
PLATFORM_API int GetDeviceCaps(HDC context, int index);

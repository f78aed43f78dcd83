// A window whose messages go to a C++ object, for the shell's own windows and the input panel.
#pragma once

#include "platform/modules.h"
#include "platform/windows.h"
#include "system/rect.h"

#include <optional>

namespace platform {

class ShellWindow {
public:
    ShellWindow(const ShellWindow&) = delete;
    ShellWindow& operator=(const ShellWindow&) = delete;

    // Null before `create`, when that failed, and once the window is destroyed.
    HWND handle() const { return window; }

protected:
    ShellWindow() = default;

    ~ShellWindow()
    {
        if (window) {
            SetWindowLong(window, GWL_USERDATA, 0);
            DestroyWindow(window);
        }
        if (class_name)
            UnregisterClass(class_name, nullptr);
    }

    // Makes a hidden top-level window. Windows of one class share its registration.
    void create(LPCWSTR window_class, LPCWSTR title, DWORD extended_style, const RECT& rect)
    {
        const WNDCLASS description = { .lpfnWndProc = procedure,
            .hCursor = LoadCursor(nullptr, MAKEINTRESOURCE(IDC_ARROW)),
            .lpszClassName = window_class };
        RegisterClass(&description);
        class_name = window_class;
        window = CreateWindowEx(extended_style, window_class, title, WS_POPUP, rect.left, rect.top,
            width_of(rect), height_of(rect), nullptr, nullptr, nullptr, nullptr);
        SetWindowLong(window, GWL_USERDATA, reinterpret_cast<LPARAM>(this));
    }

    void move_to(const RECT& rect) const
    {
        MoveWindow(window, rect.left, rect.top, width_of(rect), height_of(rect), TRUE);
    }

    void invalidate() const { InvalidateRect(window, nullptr, FALSE); }

    // Without an answer the message gets the default handling.
    virtual std::optional<LRESULT> on_message(UINT message, WPARAM wparam, LPARAM lparam) = 0;

private:
    static LRESULT procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
    {
        if (auto* self = reinterpret_cast<ShellWindow*>(GetWindowLong(window, GWL_USERDATA))) {
            if (message == WM_DESTROY)
                self->window = nullptr;
            else if (const std::optional<LRESULT> answer = self->on_message(message, wparam, lparam))
                return *answer;
        }
        return DefWindowProc(window, message, wparam, lparam);
    }

    HWND window = nullptr;
    LPCWSTR class_name = nullptr;
};

}

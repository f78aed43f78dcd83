// Follows the stylus over the buttons of one of the shell's windows. A tap counts when it begins and
// ends on the same button, which looks pressed while the stylus is on it.
#pragma once

#include "platform/windows.h"
#include "system/rect.h"

#include <initializer_list>
#include <optional>

namespace platform {

class TapTracker {
public:
    bool is_pressed(const RECT& button) const { return inside && held == button; }

    // Takes any message of the window, and answers the button whose tap it completes.
    std::optional<RECT> follow(HWND window, UINT message, LPARAM lparam, std::initializer_list<RECT> buttons)
    {
        const POINT point = { GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam) };
        const bool was_inside = inside;
        std::optional<RECT> tapped;
        if (message == WM_LBUTTONDOWN) {
            SetCapture(window);
            const auto* hit = std::find_if(
                buttons.begin(), buttons.end(), [&](const RECT& button) { return contains(button, point); });
            inside = hit != buttons.end();
            held = inside ? *hit : RECT {};
        } else if (message == WM_MOUSEMOVE) {
            inside = contains(held, point);
        } else if (message == WM_LBUTTONUP) {
            if (contains(held, point))
                tapped = held;
            ReleaseCapture();
        } else if (message == WM_CAPTURECHANGED) {
            *this = {};
        }
        if (inside != was_inside)
            InvalidateRect(window, nullptr, FALSE);
        return tapped;
    }

private:
    RECT held;
    bool inside = false;
};

}

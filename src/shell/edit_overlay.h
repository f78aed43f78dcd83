// The system's edit control, laid over an edit widget for as long as this object lives, so that the input
// panel has something to type into.
#pragma once

#include "core/non_copyable.h"
#include "core/unique_handle.h"
#include "graphics/font_handle.h"
#include "platform/windows.h"

#include <string>

namespace tarvesk {

class EditWidget;

class EditOverlay : NonCopyable {
public:
    // Takes on the widget's place, text, font and colours, and the keyboard focus.
    EditOverlay(HWND parent, HINSTANCE module, const EditWidget& widget);

    bool is_control(HWND window) const { return window == edit_window.get(); }
    std::u16string text() const;

    void move_over(const EditWidget& widget);

    // The answer to WM_CTLCOLOREDIT.
    HBRUSH set_colors(HDC context) const;

private:
    FontHandle font; // The control does not own its font.
    Rgba text_color;
    Rgba background_color;
    UniqueHandle<HBRUSH, DeleteObject> edit_brush;
    UniqueHandle<HWND, DestroyWindow> sippref_window;
    UniqueHandle<HWND, DestroyWindow> edit_window;
};

}

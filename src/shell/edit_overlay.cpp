#include "shell/edit_overlay.h"

#include "platform/edit_control.h"
#include "platform/shell.h"
#include "ui/edit_widget.h"

namespace tarvesk {

namespace {

HWND create_control(
    HWND parent, HINSTANCE module, const char16_t* class_name, DWORD style, IntPair position, IntPair size)
{
    return CreateWindowEx(0, class_name, u"", WS_CHILD | style, position.x, position.y, size.x, size.y,
        parent, nullptr, module, nullptr);
}

}

EditOverlay::EditOverlay(HWND parent, HINSTANCE module, const EditWidget& widget)
    : font(widget.font())
    , text_color(widget.color())
    , background_color(widget.background_color())
    , edit_brush(CreateSolidBrush(to_colorref(background_color)))
{
    const DWORD scrolling = widget.wrap() ? ES_MULTILINE | ES_AUTOVSCROLL : ES_AUTOHSCROLL;
    edit_window.reset(
        create_control(parent, module, u"Edit", WS_VISIBLE | scrolling, widget.position(), widget.size()));

    SHInitExtraControls();
    sippref_window.reset(create_control(parent, module, u"SIPPREF", 0, {}, {}));

    HWND edit = edit_window.get();
    const size_t length = widget.text().size();
    SetWindowText(edit, widget.text().c_str());
    SendMessage(edit, EM_SETSEL, length, static_cast<LPARAM>(length));
    SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font.native_font()), TRUE);
    SetFocus(edit);
}

std::u16string EditOverlay::text() const
{
    const int capacity = GetWindowTextLength(edit_window.get()) + 1;
    std::u16string text(capacity, u'\0');
    text.resize(GetWindowText(edit_window.get(), text.data(), capacity));
    return text;
}

void EditOverlay::move_over(const EditWidget& widget)
{
    const IntPair position = widget.position();
    MoveWindow(edit_window.get(), position.x, position.y, widget.size().x, widget.size().y, TRUE);
}

HBRUSH EditOverlay::set_colors(HDC context) const
{
    SetTextColor(context, to_colorref(text_color));
    SetBkColor(context, to_colorref(background_color));
    return edit_brush.get();
}

}

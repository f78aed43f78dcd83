// The "Edit" control.
#include "platform/edit_control.h"

#include "device_shell/control.h"
#include "device_shell/edit_layout.h"
#include "device_shell/sketch.h"
#include "platform/keys.h"
#include "windows/shell_support.h"

#include <utility>

namespace platform {

namespace {

// For a parent that does not choose the colours.
constexpr COLORREF PAPER = RGB(255, 255, 255);
constexpr COLORREF INK = RGB(0, 0, 0);

// Moves a view as little as it can to show an item, and leaves no empty room after the content.
int scroll_to_show(int scroll, int view, int item_start, int item_size, int content)
{
    // The order decides who wins. With a view of 100, an item of 2 at 150 and a content of 300, a
    // scroll of 0 becomes 52, just enough to show the item's end. The clamp comes last, so that an
    // item larger than the view shows its start, and content smaller than the view, which makes
    // the first limit negative, ends at 0.
    scroll = std::min(scroll, content - view);
    scroll = std::max(scroll, item_start + item_size - view);
    return std::clamp(scroll, 0, item_start);
}

// Holds the text, its layout, the selection and the scroll position. Each edit goes through
// change_text, which renews the layout, and each caret movement through move_caret, which scrolls
// and repaints.
class EditControl {
public:
    EditControl(HWND window, const CREATESTRUCT&)
        : window(window)
        , style(static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)))
        , text(window_text())
        , layout(text, format())
    {
    }

    std::optional<LRESULT> on_message(UINT message, WPARAM wparam, LPARAM lparam)
    {
        switch (message) {
        case WM_SETTEXT:
            // A null text counts as an empty one.
            change_text(lparam ? reinterpret_cast<LPCWSTR>(lparam) : u"", 0);
            return TRUE;
        case WM_SETFONT:
            font = reinterpret_cast<HFONT>(wparam);
            [[fallthrough]];
        case WM_SIZE:
            lay_out();
            return 0;
        case EM_SETSEL:
            select(static_cast<int>(wparam), static_cast<int>(lparam));
            return 0;
        case WM_SETFOCUS:
        // The caret is painted only while the window has the focus, so gaining or losing it needs
        // a repaint.
        case WM_KILLFOCUS:
            return InvalidateRect(window, nullptr, FALSE);
        case WM_PAINT:
            paint();
            return 0;
        default:
            // Input gets the default handling as well, after the control's own.
            on_input(message, wparam, lparam);
            return std::nullopt;
        }
    }

private:
    std::u16string window_text() const
    {
        std::u16string title(GetWindowTextLength(window), u'\0');
        // The count includes the terminator, for which a string always has room behind its
        // characters.
        GetWindowText(window, title.data(), static_cast<int>(title.size()) + 1);
        return title;
    }

    bool is_multi_line() const { return style & ES_MULTILINE; }
    // A multi-line control with ES_AUTOHSCROLL scrolls sideways and does not wrap.
    bool wraps() const { return is_multi_line() && !(style & ES_AUTOHSCROLL); }
    std::size_t selection_start() const { return std::min(anchor, caret); }
    std::size_t selection_end() const { return std::max(anchor, caret); }

    EditLayout::Format format() const
    {
        // Keeps room for the caret, so that it still fits behind a line that fills the width.
        const int room = client_size(window).cx - caret_width;
        return { font, is_multi_line(), wraps() ? std::optional(room) : std::nullopt };
    }

    void lay_out()
    {
        layout = EditLayout(text, format());
        show_caret();
    }

    void show_caret()
    {
        const SIZE view = client_size(window);
        const POINT point = layout.point_of(caret);
        const int line_width = layout.line_at(layout.row_of(caret)).edges.back() + caret_width;
        const int line_height = layout.line_height();
        const int text_height = line_height * static_cast<int>(layout.lines().size());
        scroll.x = wraps() ? 0 : scroll_to_show(scroll.x, view.cx, point.x, caret_width, line_width);
        scroll.y = is_multi_line() ? scroll_to_show(scroll.y, view.cy, point.y, line_height, text_height)
                                   : (line_height - view.cy) / 2;
        InvalidateRect(window, nullptr, FALSE);
    }

    // Also drops the selection and the remembered column, so whoever wants to keep either must set
    // it after this call, as select and change_row do.
    void move_caret(std::size_t position)
    {
        anchor = caret = position;
        column.reset();
        show_caret();
    }

    // A negative start drops the selection, and a negative end stands for the end of the text.
    void select(int start, int end)
    {
        const auto within_text = [&](int index) {
            return index < 0 ? text.size() : std::min<std::size_t>(index, text.size());
        };
        // In a text of five characters, 2 and -1 put the caret at 5 and the anchor at 2. Indexes
        // beyond the end are cut to it.
        move_caret(start < 0 ? caret : within_text(end));
        if (start >= 0)
            anchor = within_text(start);
    }

    // The parent is told last, since it may change the text again or destroy the control.
    void change_text(std::u16string new_text, std::size_t new_caret)
    {
        const bool changed = new_text != text;
        text = std::move(new_text);
        // Goes straight to the default procedure, since sending WM_SETTEXT to the window would
        // lead back here.
        DefWindowProc(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        // The layout must match the new text before the caret moves, because moving it measures in
        // the layout.
        layout = EditLayout(text, format());
        move_caret(new_caret);
        // Setting the same text again sends nothing, so a parent that answers EN_CHANGE with that
        // very text does not set off an endless round.
        if (changed) {
            const int id = static_cast<int>(GetWindowLong(window, GWL_ID));
            SendMessage(
                GetParent(window), WM_COMMAND, MAKELONG(id, EN_CHANGE), reinterpret_cast<LPARAM>(window));
        }
    }

    void replace_selection(std::u16string_view typed)
    {
        std::u16string edited = text;
        // With "abcd" and the middle two selected, typing "X" gives "aXd" with the caret at 2.
        // Without a selection this is a plain insertion.
        edited.replace(selection_start(), selection_end() - selection_start(), typed);
        change_text(std::move(edited), selection_start() + typed.size());
    }

    void erase_selection_or_up_to(std::size_t position)
    {
        // Selects the stretch up to the position first, so that Backspace and Delete share the
        // path of erasing a selection.
        if (anchor == caret)
            anchor = position;
        replace_selection({});
    }

    void on_input(UINT message, WPARAM wparam, LPARAM lparam)
    {
        if (message == WM_LBUTTONDOWN) {
            // The mouse position is relative to the window, and the layout's to the text, hence
            // the scroll.
            move_caret(
                layout.position_at({ GET_X_LPARAM(lparam) + scroll.x, GET_Y_LPARAM(lparam) + scroll.y }));
            SetFocus(window);
        } else if (message == WM_KEYDOWN) {
            on_key(wparam);
        } else if (message == WM_KEYUP) {
            // Letting the key go ends the wait for its character. Otherwise a key that brought
            // none would swallow a later character that came alone.
            typed_by_key.reset();
        } else if (message == WM_CHAR && std::exchange(typed_by_key, std::nullopt) != wparam) {
            type(static_cast<WCHAR>(wparam));
        }
    }

    void on_key(WPARAM key)
    {
        const EditLayout::Line& line = layout.line_at(layout.row_of(caret));
        switch (key) {
        case VK_LEFT:
            // With a selection, Left and Right go to its start or end and do not step on from the
            // caret.
            return move_caret(anchor == caret ? previous_position(text, caret) : selection_start());
        case VK_RIGHT:
            return move_caret(anchor == caret ? next_position(text, caret) : selection_end());
        case VK_UP:
            return change_row(-1);
        case VK_DOWN:
            return change_row(1);
        case VK_HOME:
            return move_caret(line.start);
        case VK_END:
            return move_caret(line.last_position);
        case VK_DELETE:
            return erase_selection_or_up_to(next_position(text, caret));
        case VK_BACK:
        case VK_RETURN:
            typed_by_key = key;
            return type(static_cast<WCHAR>(key));
        default:
            return;
        }
    }

    void change_row(int step)
    {
        const int row = layout.row_of(caret) + step;
        if (row < 0 || row >= std::ssize(layout.lines()))
            return;
        // Going down from x 80 through a line that ends at 30, the caret stands at 30 there, and
        // back at 80 on the next long line.
        const int x = column.value_or(layout.point_of(caret).x);
        move_caret(layout.line_at(row).position_at(x));
        // Set after the move, which has just cleared it.
        column = x;
    }

    void type(WCHAR character)
    {
        constexpr WCHAR DELETE_CHARACTER = 0x7F;
        // Control characters without a case here are ignored, and so is Enter in a single line.
        // Both forms of Enter are kept as one line feed.
        if (character == u'\b')
            erase_selection_or_up_to(previous_position(text, caret));
        else if ((character == u'\r' || character == u'\n') && is_multi_line())
            replace_selection(u"\n");
        else if (character >= u' ' && character != DELETE_CHARACTER)
            replace_selection({ &character, 1 });
    }

    void paint() const
    {
        Sketch sketch(client_size(window));
        const HDC context = sketch.context();
        const RECT bounds = sketch.bounds();
        SetTextColor(context, INK);
        // The parent may set colours in the context and answer with a brush for the background, so
        // our ink is set before it is asked. If the brush cannot be used, FillRect fails and the
        // paper colour steps in.
        const LRESULT brush = SendMessage(GetParent(window), WM_CTLCOLOREDIT,
            reinterpret_cast<WPARAM>(context), reinterpret_cast<LPARAM>(window));
        if (!FillRect(context, &bounds, reinterpret_cast<HBRUSH>(brush)))
            sketch.fill(bounds, PAPER);
        SelectObject(context, font);
        SetBkMode(context, TRANSPARENT);

        int top = -scroll.y;
        for (const EditLayout::Line& line : layout.lines()) {
            // Passes over lines that lie wholly outside: at a height of 20, a top of -20 is
            // skipped and one of -19 is painted.
            if (top > -layout.line_height() && top < bounds.bottom)
                paint_line(sketch, line, top);
            top += layout.line_height();
        }
        if (GetFocus() == window)
            sketch.fill(caret_rect(), SetTextColor(context, INK));
        sketch.paint(window);
    }

    void paint_line(Sketch& sketch, const EditLayout::Line& line, int top) const
    {
        const int bottom = top + layout.line_height();
        // The selection goes beneath the text, which is drawn with a transparent background and
        // leaves it visible.
        sketch.fill(
            { line.x_of(selection_start()) - scroll.x, top, line.x_of(selection_end()) - scroll.x, bottom },
            SHELL_ACCENT);
        RECT area = { -scroll.x, top, sketch.bounds().right, bottom };
        // Without DT_NOPREFIX, an ampersand would vanish and underline the next character.
        DrawText(sketch.context(), line.text.c_str(), static_cast<int>(line.text.size()), &area,
            DT_SINGLELINE | DT_NOPREFIX);
    }

    // Among blanks that hang over the right edge, the caret stays at the edge.
    RECT caret_rect() const
    {
        const POINT point = layout.point_of(caret);
        // In a view 100 wide with a caret of 2, the left edge stops at 98.
        const int left = std::min(point.x - scroll.x, client_size(window).cx - caret_width);
        return moved_by({ 0, 0, caret_width, layout.line_height() }, left, point.y - scroll.y);
    }

    HWND window;
    DWORD style;
    int caret_width = shell_scale();
    HFONT font = nullptr;
    std::u16string text; // The window's own text follows it, and answers WM_GETTEXT.
    // Must stay below the window, the style, the caret width, the font and the text, since the
    // constructor builds the layout from all of them.
    EditLayout layout;
    POINT scroll; // The point of the text in the top left corner. A single line is centred vertically.

    std::size_t caret = 0;
    std::size_t anchor = 0; // The other end of the selection.
    std::optional<int> column; // The x that Up and Down keep to across shorter lines.

    // Backspace and Enter arrive as a key, as the character of the same code, or as both, and act once.
    std::optional<WPARAM> typed_by_key;
};

const BuiltInClass edit_class(u"Edit", control_procedure<EditControl>);

}

}

// The message box: a card in the middle of the screen with a caption, a wrapped text and one button.
#include "device_shell/shell_window.h"
#include "device_shell/sketch.h"
#include "device_shell/tap_tracker.h"
#include "platform/shell.h"
#include "platform/utf8.h"

#include <cstdio>
#include <string>

namespace platform {

namespace {

// In pixels at the normal density.
constexpr int CARD_WIDTH = 216;
constexpr int PADDING = 12;
constexpr int CAPTION_HEIGHT = 30;
constexpr int BUTTON_WIDTH = 84;
constexpr int BUTTON_HEIGHT = 30;
constexpr int BUTTON_RADIUS = 5;
constexpr int TEXT_SIZE = 12;

constexpr UINT ONE_LINE = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;

// A modal window that lives for one call of MessageBox. Input only sets `dismissed`, which ends
// the loop in run; the window itself goes with the object, in the base class's destructor.
class Dialog final : public ShellWindow {
public:
    Dialog(std::u16string text, std::u16string caption)
        : text(std::move(text))
        , caption(std::move(caption))
        , size(measure())
    {
        const int left = (GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2;
        const int top = (GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2;
        // The parameter of the same name has been moved from by now, so the title must come from
        // the member.
        create(u"Dialog", this->caption.c_str(), WS_EX_TOPMOST, { left, top, left + size.cx, top + size.cy });
    }

    // The program's other windows are painted meanwhile, and get no input.
    void run()
    {
        ShowWindow(handle(), SW_SHOW);
        SetForegroundWindow(handle());
        SetFocus(handle());
        MSG message;
        while (handle() && !dismissed) {
            if (!GetMessage(&message, nullptr, 0, 0)) {
                // The quit message was meant for the program's own loop, so it is posted again for
                // that loop to find.
                PostQuitMessage(static_cast<int>(message.wParam));
                return;
            }
            // Input for other windows is taken from the queue and dropped, not kept for later.
            if (message.hwnd == handle() || !is_input(message.message))
                DispatchMessage(&message);
        }
    }

private:
    static bool is_input(UINT message)
    {
        return (message >= WM_KEYDOWN && message <= WM_CHAR) || message == WM_HOTKEY
            || (message >= WM_MOUSEMOVE && message <= WM_LBUTTONUP);
    }

    Sketch::TextStyle text_style(UINT format) const
    {
        // Measuring and painting share this style, so the text breaks into the same lines in both.
        return { TEXT_SIZE * scale, FW_NORMAL, SHELL_TEXT, DT_WORDBREAK | format };
    }

    // A text that is too long for the screen is cut, so that the button stays within reach.
    SIZE measure() const
    {
        const int width = std::min(CARD_WIDTH * scale, GetSystemMetrics(SM_CXSCREEN));
        // Nothing is drawn here: the tiny sketch only lends its device context, and DT_CALCRECT
        // makes the call return the height of the wrapped text.
        const int text_height =
            Sketch({ 1, 1 }).write(text, { 0, 0, width - 2 * padding, 0 }, text_style(DT_CALCRECT));
        // The three paddings lie above the text, between text and button, and below the button. At
        // scale 1, a text 45 high gives 60 + 36 + 45 = 141.
        const int height = (CAPTION_HEIGHT + BUTTON_HEIGHT) * scale + 3 * padding + text_height;
        return { width, std::min(height, GetSystemMetrics(SM_CYSCREEN)) };
    }

    RECT button() const
    {
        // At scale 1 on a card of 216 by 141, the button spans 66 to 150 across and 99 to 129
        // down.
        const int left = (size.cx - BUTTON_WIDTH * scale) / 2;
        const int bottom = size.cy - padding;
        return { left, bottom - BUTTON_HEIGHT * scale, left + BUTTON_WIDTH * scale, bottom };
    }

    void paint() const
    {
        const int right = size.cx - padding;
        const int caption_bottom = CAPTION_HEIGHT * scale;
        Sketch card(size);
        // The outline colour fills the whole card first, and the two fills after it leave a border
        // one scaled pixel wide.
        card.fill(card.bounds(), SHELL_OUTLINE);
        card.fill({ scale, scale, size.cx - scale, caption_bottom }, SHELL_BACKGROUND);
        card.fill({ scale, caption_bottom, size.cx - scale, size.cy - scale }, SHELL_SURFACE);
        card.fill(
            button(), taps.is_pressed(button()) ? SHELL_ACCENT_PRESSED : SHELL_ACCENT, BUTTON_RADIUS * scale);
        card.write(caption, { padding, 0, right, caption_bottom },
            { TEXT_SIZE * scale, FW_BOLD, SHELL_TEXT, ONE_LINE });
        card.write(
            text, { padding, caption_bottom + padding, right, button().top - padding }, text_style(DT_LEFT));
        card.write(u"OK", button(), { TEXT_SIZE * scale, FW_BOLD, SHELL_TEXT, ONE_LINE | DT_CENTER });
        card.paint(handle());
    }

    std::optional<LRESULT> on_message(UINT message, WPARAM wparam, LPARAM lparam) override
    {
        if (message == WM_PAINT) {
            paint();
            return 0;
        }
        const bool dismissing_key = message == WM_KEYDOWN && (wparam == VK_RETURN || wparam == VK_ESCAPE);
        // The tracker comes first in the condition so that it sees every message but WM_PAINT.
        // Answering WM_CLOSE here keeps the default handling from destroying the window.
        if (taps.follow(handle(), message, lparam, { button() }) || dismissing_key || message == WM_CLOSE) {
            dismissed = true;
            return 0;
        }
        return std::nullopt;
    }

    // Members are initialized in the order of declaration, and measure reads scale, padding and
    // text, so these must stay above size.
    int scale = shell_scale();
    int padding = PADDING * scale;
    std::u16string text;
    std::u16string caption;
    SIZE size;
    TapTracker taps;
    bool dismissed = false;
};

std::u16string without_final_line_ends(std::u16string text)
{
    // When there are only line ends, the search answers npos, and npos + 1 wraps to 0, so the
    // whole text is erased.
    text.erase(text.find_last_not_of(u"\r\n") + 1);
    return text;
}

}

}

int MessageBox(HWND, LPCWSTR text, LPCWSTR caption, UINT)
{
    const std::u16string body = platform::without_final_line_ends(text ? text : u"");
    const std::u16string title = caption ? caption : u"Error";
    std::fprintf(stderr, "%s\n", platform::to_utf8(title + u": " + body).c_str());

    const HWND previous_focus = GetFocus();
    {
        // The inner block destroys the dialog before the focus is given back.
        platform::Dialog dialog(body, title);
        if (!dialog.handle())
            return 0;
        dialog.run();
    }
    // Other windows still get messages while the dialog runs, so the one that had the focus may be
    // gone by now.
    if (IsWindow(previous_focus))
        SetFocus(previous_focus);
    return IDOK;
}

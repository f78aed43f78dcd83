// The main window's procedure.

#include "graphics/scoped_paint.h"
#include "graphics/ticks.h"
#include "platform/edit_control.h"
#include "shell/game_base.h"
#include "shell/pim_notification_hook.h"
#include "shell/skin_application.h"
#include "ui/edit_widget.h"

#include <cstring>

namespace tarvesk {

namespace {

constexpr UINT WM_COMMAND_LINE_QUEUED = WM_USER + 34;

constexpr DWORD MENU_BAR_INFO_SIZE = 36;
constexpr UINT SOFT_KEY_BAR = 1117;
constexpr UINT CLASSIC_BAR = 117;
constexpr DWORD FIRST_VERSION_WITH_SOFT_KEYS = 5;

bool has_soft_keys()
{
    OSVERSIONINFO version;
    version.dwOSVersionInfoSize = sizeof(version);
    return is_smartphone()
        || (GetVersionEx(&version) && version.dwMajorVersion >= FIRST_VERSION_WITH_SOFT_KEYS);
}

void end_key_log_line(OutputStream& log, LPARAM lparam)
{
    log << " lParam=" << lparam << " ticks=" << long { get_ticks() } << "\n";
}

void log_key(const char* message_name, KeyCode code, WPARAM wparam, LPARAM lparam)
{
    OutputStream& log = get_log() << message_name << " = " << static_cast<long>(wparam) << "(";
    end_key_log_line(write_key_name(log, code) << ")", lparam);
}

}

LRESULT GameBase::main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (!current)
        return DefWindowProc(window, message, wparam, lparam);
    return current->window_proc(window, message, wparam, lparam);
}

LRESULT GameBase::window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    const auto is_from_edit = [&] { return overlay && overlay->is_control(reinterpret_cast<HWND>(lparam)); };

    if (message == WM_CLOSE) {
        if (owner.listener().on_close_query())
            DestroyWindow(window);
        return 0;
    }
    if (message == WM_CTLCOLOREDIT && is_from_edit())
        return reinterpret_cast<LRESULT>(overlay->set_colors(reinterpret_cast<HDC>(wparam)));
    if (message == WM_COMMAND && HIWORD(wparam) == EN_CHANGE && is_from_edit())
        on_edit_changed();

    handle_window_message(window, message, wparam, lparam);
    handle_input_message(message, wparam, lparam);

    if (pim_hook)
        pim_hook->on_message(message, wparam, lparam);
    return DefWindowProc(window, message, wparam, lparam);
}

void GameBase::handle_window_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_CREATE:
        window_ = window;
        create_menu_bar();
        return place_window();
    case WM_DESTROY:
        return PostQuitMessage(0);
    case WM_ACTIVATE:
        return on_activate(LOWORD(wparam) != WA_INACTIVE);
    case WM_PAINT:
        return on_paint();
    case WM_TIMER:
        return on_timer();
    case WM_SETTINGCHANGE:
        if (wparam == SETTINGCHANGE_RESET || wparam == SPI_SETWORKAREA || wparam == SPI_SETSIPINFO)
            ResolutionChanged();
        return;
    case WM_COPYDATA:
        return queue_command_line(reinterpret_cast<const COPYDATASTRUCT*>(lparam));
    case WM_COMMAND_LINE_QUEUED:
        return deliver_command_line();
    case WM_HELP:
        return owner.listener().on_help();
    default:
        return;
    }
}

void GameBase::handle_input_message(UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_HOTKEY:
        idle = false;
        return on_key_message(message, wparam, lparam);
    case WM_CHAR:
        return on_character(wparam, lparam);
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        return on_stylus_message(message, { GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam) });
    default:
        return;
    }
}

void GameBase::create_menu_bar()
{
    SHMENUBARINFO info = {
        .cbSize = MENU_BAR_INFO_SIZE,
        .hwndParent = window_,
        .dwFlags = SHCMBF_EMPTYBAR,
        .nToolBarId = has_soft_keys() ? SOFT_KEY_BAR : CLASSIC_BAR,
        .hInstRes = application.instance_handle(),
    };
    if (!SHCreateMenuBar(&info))
        return;
    menu_bar = info.hwndMB;

    constexpr WORD AS_HOT_KEY = SHMBOF_NODEFAULT | SHMBOF_NOTIFY;
    for (const BYTE soft_key : { VK_F1, VK_F2 })
        SendMessage(menu_bar, SHCMBM_OVERRIDEKEY, soft_key, MAKELONG(AS_HOT_KEY, AS_HOT_KEY));

    RECT bar;
    GetWindowRect(menu_bar, &bar);
    menu_bar_height = bar.bottom - bar.top;
}

void GameBase::on_activate(bool active)
{
    if (!active) {
        inactive = true;
        owner.listener().on_deactivated();
        return;
    }
    place_window();
    inactive = idle = false;
    owner.listener().on_activated();
}

void GameBase::on_paint()
{
    const ScopedPaint paint(window_);
    const IntPair size = owner.work_size();
    ensure_surface(paint_surface, size);
    SurfaceRegion region = surface_region_of(paint_surface.get());
    owner.render(region);
    present(paint.get().hdc, size, paint_surface);
}

void GameBase::on_timer()
{
    if (is_paused() || display)
        return;
    advance_frame_clock();
    InvalidateRect(window_, nullptr, FALSE);
}

void GameBase::queue_command_line(const COPYDATASTRUCT* data)
{
    if (!data || data->dwData != 0)
        return;

    // Any process may have sent this: there may be no data, or half a character at its end.
    std::u16string text(data->lpData ? data->cbData / sizeof(char16_t) : 0, u'\0');
    if (!text.empty())
        std::memcpy(text.data(), data->lpData, text.size() * sizeof(char16_t));
    command_lines.push_back(text == EMPTY_COMMAND_LINE ? u"" : std::move(text));
    PostMessage(window_, WM_COMMAND_LINE_QUEUED, 0, 0);
}

void GameBase::deliver_command_line()
{
    if (command_lines.empty())
        return;
    const std::u16string text = std::move(command_lines.back());
    command_lines.pop_back();
    if (owner.has_listener())
        owner.listener().on_command_line(text);
}

void GameBase::on_edit_changed()
{
    if (focused_edit_)
        focused_edit_->set_text(overlay->text());
}

void GameBase::on_key_message(UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_HOTKEY) {
        const KeyEvent event = { key_code_from_virtual_key(HIWORD(lparam)), !(lparam & MOD_KEYUP), true };
        log_key("WM_HOTKEY", event.code, wparam, lparam);
        owner.route_key(event);
        return;
    }
    const bool pressed = message == WM_KEYDOWN;
    const KeyEvent event = { key_code_from_virtual_key(wparam), pressed,
        !pressed || !(lparam & KEY_WAS_DOWN) };
    log_key(pressed ? "WM_KEYDOWN" : "WM_KEYUP", event.code, wparam, lparam);
    if (!owner.listener().on_key(event))
        owner.route_key(event);
}

void GameBase::on_character(WPARAM wparam, LPARAM lparam)
{
    const std::u16string text(1, LOWORD(wparam));
    end_key_log_line(get_log() << "WM_CHAR=" << text, lparam);
    if (wparam >= u' ')
        owner.route_text(text);
}

// The release is reported when the capture ends, so that a capture that is taken away cancels the press.
// The button-up only notes where it happened, and wakes nothing by itself.
void GameBase::on_stylus_message(UINT message, IntPair point)
{
    const DWORD time = last_message.time;
    if (message != WM_LBUTTONUP)
        idle = false;
    if (message == WM_MOUSEMOVE) {
        owner.route_pointer_move({ .x = point.x, .y = point.y, .time = time });
    } else if (message == WM_LBUTTONDOWN) {
        last_pointer = NOT_RELEASED;
        SetCapture(window_);
        owner.route_pointer_button({ .x = point.x, .y = point.y, .time = time, .down = true });
    } else if (message == WM_LBUTTONUP) {
        last_pointer = point;
        ReleaseCapture();
    } else {
        owner.route_pointer_button({ .x = last_pointer.x,
            .y = last_pointer.y,
            .time = time,
            .cancel = last_pointer == NOT_RELEASED });
    }
}

}

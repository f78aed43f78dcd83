// The life of a kbApplication, its two windows and their messages.

#include "keyboard/kb_application.h"

#include "core/log.h"
#include "keyboard/guarded.h"
#include "keyboard/module.h"
#include "keyboard/screen_geometry.h"
#include "skin/properties.h"

namespace tarvesk {

namespace {

constexpr std::uintptr_t MAIN_WINDOW_ID = 100;

// The board is repainted at this pace, whether or not the stylus is down.
constexpr UINT FRAME_TIMER = 1;
constexpr UINT FRAME_MILLISECONDS = 40;

LRESULT keyboard_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (keyboard_application)
        return keyboard_application->window_proc(window, message, wparam, lparam);
    return DefWindowProc(window, message, wparam, lparam);
}

}

kbApplication::kbApplication(
    Properties& skin, KeyboardSettings& settings, HINSTANCE instance, HWND sip_window)
    : settings(settings)
    , form_(skin, BOARD_NODE, is_landscape(), zoom_settings)
    , dpi_factor(get_dpi_factor())
    , bottom_offset(get_bottom_offset())
    , instance(instance)
    , main_class(u"tarvesk2_main_window", instance)
    , magnifier_class(u"tarvesk2_optional_window", instance)
    , glass_border(skin.get_picture(skin.find_node(u"GlassBorder"), u"src"))
    , background(skin.get_picture(skin.find_node(u"background"), u"src"))
{
    create_main_window(sip_window);
    SetTimer(main_window(), FRAME_TIMER, FRAME_MILLISECONDS, nullptr);
    form_.set_visible(true);
    reload_layout();
}

kbApplication::~kbApplication()
{
    get_log() << "kbApplication destructor\n";
    KillTimer(main_window(), FRAME_TIMER);
    destroy_optional_window();
    destroy_main_window();
}

void kbApplication::reload_settings()
{
    // Otherwise the keys would show a layout that is no longer current, or the settings key where it was.
    if (settings.reload()) {
        reload_short_name();
        reload_layout();
    }
    // Its style or size may have changed. If the stylus is down, the next paint brings it back.
    hide_magnifier();
}

void kbApplication::create_main_window(HWND sip_window)
{
    get_log() << "create main window\n";
    if (!main_class.register_with(keyboard_procedure)) {
        get_log() << "Error: cannot register main window class\n";
        return;
    }
    const IntPair size = form_size();
    main_window_.reset(CreateWindowEx(0, main_class.name(), u"", WS_CHILD | WS_VISIBLE, 0, 0, size.x, size.y,
        sip_window, reinterpret_cast<HMENU>(MAIN_WINDOW_ID), instance, nullptr));
    if (!main_window_) {
        get_log() << "Error: main window create" << keyboard_position() << " " << size << "\n";
        return;
    }
    create_optional_window();
    ShowWindow(main_window(), SW_SHOW);
}

// The magnifier has no painting of its own: the keyboard's window draws into it.
void kbApplication::create_optional_window()
{
    if (!magnifier_class.register_with(DefWindowProc)) {
        get_log() << "Error: cannot register optional window class\n";
        return;
    }
    const IntPair position = magnifier_position();
    const IntPair size = zoom_window_size();
    magnifier_window_.reset(CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, magnifier_class.name(), nullptr,
        WS_CHILD, position.x, position.y, size.x, size.y, main_window(), nullptr, instance, nullptr));
    if (!IsWindow(magnifier_window())) {
        get_log() << "Error: cannot create optional window\n";
        return;
    }
    SetFocus(magnifier_window());
    SetParent(magnifier_window(), nullptr);
    ShowWindow(magnifier_window(), SW_HIDE);
}

void kbApplication::destroy_main_window()
{
    get_log() << "kbApplication destroy main window\n";
    main_window_.reset();
    main_class.unregister();
}

void kbApplication::destroy_optional_window()
{
    get_log() << "kbApplication destroy optional window\n";
    magnifier_window_.reset();
    magnifier_class.unregister();
}

LRESULT kbApplication::window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    guarded([&] { handle_message(window, message, wparam, { GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam) }); });
    return DefWindowProc(window, message, wparam, lparam);
}

void kbApplication::handle_message(HWND window, UINT message, WPARAM wparam, IntPair point)
{
    switch (message) {
    case WM_PAINT:
        on_paint(window);
        break;
    case WM_TIMER:
        if (wparam == FEED_TIMER) {
            feed_resting_stylus();
            break;
        }
        timer_ticked = true;
        invalidate();
        break;
    case WM_MOUSEMOVE:
        on_stylus_move(point);
        break;
    case WM_LBUTTONDOWN:
        SetCapture(window);
        on_stylus_down(point);
        break;
    case WM_LBUTTONUP:
        // Giving up the capture brings WM_CAPTURECHANGED at once, and with it the key.
        on_stylus_up();
        ReleaseCapture();
        break;
    case WM_CAPTURECHANGED:
        end_press_with_its_key();
        break;
    case WM_DESTROY:
        // The panel's window is going and takes ours along. No pen-up will follow, and none was meant.
        end_press();
        hide_magnifier();
        break;
    default:
        break;
    }
}

// The press is over even when its key fails, and a magnifier left behind would go on showing the lens.
void kbApplication::end_press_with_its_key()
{
    try {
        on_stylus_release();
    } catch (...) {
        hide_magnifier();
        throw;
    }
    hide_magnifier();
}

void kbApplication::invalidate()
{
    told_again_only = false;
    InvalidateRect(main_window(), nullptr, FALSE);
}

IntPair kbApplication::keyboard_position() const
{
    return docked_position(form_size(), bottom_offset);
}

}

// Where the main window lies, and the changes between display mode, GDI mode and editing.

#include "core/product.h"
#include "core/registry.h"
#include "graphics/resolution_listener.h"
#include "graphics/scoped_device_context.h"
#include "shell/game_base.h"
#include "shell/skin_application.h"

#include <optional>

namespace tarvesk {

namespace {

constexpr int NORMAL_DPI = 96;
constexpr int BAR_HEIGHT = 26;
constexpr DWORD SIPINFO_SIZE = 48;

int smartphone_bar_height(int screen_width)
{
    switch (screen_width) {
    case 176:
        return 20;
    case 240:
    case 320:
    case 400:
        return 27;
    case 352:
        return 40;
    case 480:
    case 640:
    case 800:
        return 54;
    default:
        return 0;
    }
}

// Where the room above the input panel ends; nothing while the panel is down.
std::optional<int> input_panel_top()
{
    SIPINFO info;
    info.cbSize = SIPINFO_SIZE;
    if (!SHSipInfo(SPI_GETSIPINFO, 0, &info, 0) || !(info.fdwFlags & SIPF_ON))
        return std::nullopt;
    return info.rcVisibleDesktop.bottom;
}

}

ScreenInfo GameBase::work_area() const
{
    ScreenInfo area = screen;
    if (in_display_mode()) {
        area.width = area.work_width = display_params.width;
        area.height = area.work_height = display_params.height;
        area.orientation = display_params.orientation;
        return area;
    }

    const int pocket_pc_bar = area.dpi <= NORMAL_DPI ? BAR_HEIGHT : 2 * BAR_HEIGHT;
    const int bar = is_smartphone() ? smartphone_bar_height(area.width) : pocket_pc_bar;
    int bottom = area.height - bar;
    if (!is_smartphone())
        bottom = input_panel_top().value_or(bottom);

    if (show_taskbar) {
        area.work_left = 0;
        area.work_top = bar;
    }
    area.work_height = bottom - area.work_top;
    area.work_width = area.width - area.work_left;
    return area;
}

void GameBase::place_window()
{
    if (in_display_mode()) {
        MoveWindow(window_, 0, 0, screen.width, screen.height, TRUE);
        SHFullScreen(window_, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON);
        MoveWindow(menu_bar, 0, screen.height, screen.width, menu_bar_height, FALSE);
        return;
    }
    const ScreenInfo area = work_area();
    MoveWindow(window_, area.work_left, area.work_top, area.work_width, area.work_height, TRUE);
    SHFullScreen(window_, SHFS_SHOWSIPBUTTON | (show_taskbar ? SHFS_SHOWTASKBAR : SHFS_HIDETASKBAR));
    MoveWindow(menu_bar, 0, screen.height - menu_bar_height, screen.width, menu_bar_height, TRUE);
}

void GameBase::ResolutionChanged()
{
    const ScreenInfo now = get_screen_info();
    if (!same_screen_info(now, screen)) {
        if (now.orientation != screen.orientation)
            ResolutionListener::notify_all();
        screen = now;
        get_log() << "Application::ResolutionChanged 2\n";
        owner.listener().on_resolution_changed();
    }
    place_window();
}

void GameBase::start_timer_frames()
{
    display.reset();
    SetTimer(window_, FRAME_TIMER, FRAME_TIMER_MS, nullptr);
}

void GameBase::start_display_frames()
{
    display = create_display(window_, display_params);
    KillTimer(window_, FRAME_TIMER);
    if (!gx_input)
        GXCloseInput();
}

void GameBase::set_show_taskbar(bool show)
{
    if (gdi_mode && show == show_taskbar)
        return;
    gdi_mode = true;
    show_taskbar = show;
    if (focused_edit_)
        return;

    owner.request_redraw();
    start_timer_frames();
    place_window();
}

void GameBase::set_orientation(int orientation)
{
    // A screen may also change its size without turning, and then needs a new display all the same.
    const bool display_fits = display_params.width == screen.width && display_params.height == screen.height;
    if (!gdi_mode && orientation == display_params.orientation && display_fits)
        return;
    display_params.orientation = orientation;
    gdi_mode = false;
    display.reset();
    if (focused_edit_)
        return;

    owner.request_redraw();
    start_display_frames();
    if (!owner.has_containers())
        snapshot_screen();
    place_window();
}

void GameBase::set_gx_input(bool on)
{
    if (on == gx_input)
        return;
    gx_input = on;
    if (!display)
        return;
    if (on)
        GXOpenInput();
    else
        GXCloseInput();
}

void GameBase::snapshot_screen()
{
    const IntPair size = { display_params.width, display_params.height };
    const std::unique_ptr<HalSurface> picture = create_bitmap_surface(size.x, size.y);
    if (!picture)
        return;
    BitBlt(picture->device_context(), 0, 0, size.x, size.y, ScopedDeviceContext().get(), 0, 0, SRCCOPY);
    owner.set_snapshot(*picture);
}

void GameBase::set_focus_edit(EditWidget* edit)
{
    if (edit == focused_edit_)
        return;
    const EditWidget* previous = std::exchange(focused_edit_, edit);
    owner.request_redraw();
    if (!edit) {
        end_editing();
        return;
    }
    if (!previous)
        begin_editing();

    // Each edit gets a control of its own, or the next key would give it the text of the one before.
    overlay.reset();
    overlay = std::make_unique<EditOverlay>(window_, application.instance_handle(), *edit);
}

void GameBase::begin_editing()
{
    start_timer_frames();
    place_window();
    if (sip_preference)
        SHSipPreference(window_, SIP_UP);
}

void GameBase::end_editing()
{
    // Asked first, because the panel is off the screen once the window covers it again.
    sip_preference = input_panel_top().has_value();
    write_registry_dword(VENDOR_KEY, SIP_PREFERENCE_VALUE, sip_preference);

    if (!gdi_mode)
        start_display_frames();
    place_window();
    SHSipPreference(window_, SIP_DOWN);
    overlay.reset();
}

void GameBase::move_edit_overlay(const EditWidget& edit)
{
    if (&edit == focused_edit_ && overlay)
        overlay->move_over(edit);
}

}

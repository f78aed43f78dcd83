// The settings program's main window, message loop and frame clock. It turns window messages into input
// for the SkinApplication that owns it, and asks that for frames in one of two ways:
//
// - In display mode the window covers the screen, and the loop draws into the display whenever the queue is
//   empty.
// - In GDI mode, and while an edit control is shown, the window leaves room for the shell's bars, and a
//   timer has it painted.
#pragma once

#include "core/window_class.h"
#include "graphics/bitmap_surface.h"
#include "graphics/screen_info.h"
#include "platform/display_kit.h"
#include "platform/shell.h"
#include "shell/application.h"
#include "shell/edit_overlay.h"

#include <vector>

namespace tarvesk {

class PimNotificationHook;
class SkinApplication;

class GameBase : NonCopyable {
public:
    // Starts in GDI mode with the task bar shown.
    GameBase(SkinApplication& owner, std::u16string_view name);
    ~GameBase();

    HWND window() const { return window_; }

    // Returns at the quit message.
    void run_message_loop();

    // Stops the frames until the next input.
    void pause() { idle = true; }

    void bring_to_front();

    // The part of the screen that the window has in the present mode.
    ScreenInfo work_area() const;

    // The first enters GDI mode, the second display mode.
    void set_show_taskbar(bool show);
    void set_orientation(int orientation);

    // Whether the program takes the hardware keys from the shell while it has a display.
    void set_gx_input(bool on);

    // Gives the owner a picture of the screen to show popups over.
    void snapshot_screen();

    EditWidget* focused_edit() const { return focused_edit_; }
    void set_focus_edit(EditWidget* edit);
    void move_edit_overlay(const EditWidget& edit);

    // The hook sees every message that goes on to the default handling.
    void set_pim_hook(PimNotificationHook* hook) { pim_hook = hook; }

private:
    static constexpr char16_t SIP_PREFERENCE_VALUE[] = u"SIPPreference";
    static constexpr UINT FRAME_TIMER = 1;
    static constexpr UINT FRAME_TIMER_MS = 40;

    // Stands for the place of the release while the stylus has not been lifted.
    static constexpr IntPair NOT_RELEASED = { -1000000, -1000000 };

    // game_base.cpp
    void create_window();
    void frame();
    void advance_frame_clock();
    bool is_paused() const { return inactive || idle; }

    // game_base_modes.cpp
    bool in_display_mode() const { return !gdi_mode && !focused_edit_; }
    void start_timer_frames();
    void start_display_frames();
    void place_window();
    void ResolutionChanged();
    void begin_editing();
    void end_editing();

    // game_base_messages.cpp
    static LRESULT main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void handle_window_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void handle_input_message(UINT message, WPARAM wparam, LPARAM lparam);
    void create_menu_bar();
    void on_activate(bool active);
    void on_paint();
    void on_timer();
    void queue_command_line(const COPYDATASTRUCT* data);
    void deliver_command_line();
    void on_edit_changed();
    void on_key_message(UINT message, WPARAM wparam, LPARAM lparam);
    void on_character(WPARAM wparam, LPARAM lparam);
    void on_stylus_message(UINT message, IntPair point);

    static inline GameBase* current = nullptr;

    SkinApplication& owner;
    Application application;
    WindowClass window_class;
    MSG last_message;
    HWND window_ = nullptr;
    HWND menu_bar = nullptr;
    int menu_bar_height = 0;
    ScreenInfo screen;

    bool inactive = false;
    bool idle = false;
    DWORD last_tick;
    IntPair last_pointer;

    bool gdi_mode = true;
    bool show_taskbar = true;
    bool gx_input = true;
    HalDisplayParameters display_params;
    std::unique_ptr<HalDisplay> display;
    Surface paint_surface;

    EditWidget* focused_edit_ = nullptr;
    std::unique_ptr<EditOverlay> overlay;
    DWORD sip_preference = 0; // Whether the input panel was up when the last edit was left.

    std::vector<std::u16string> command_lines; // From other copies of the program, the newest last.
    PimNotificationHook* pim_hook = nullptr;
};

}

// The keyboard on the screen: its window inside the panel's, the magnifier's window above it, and all that
// happens between the stylus touching the board and a key being sent.
//
// The class is spread over files by concern, in the order of the sections below.
#pragma once

#include "core/stopwatch.h"
#include "core/timer.h"
#include "core/unique_handle.h"
#include "core/window_class.h"
#include "graphics/bitmap_surface.h"
#include "graphics/clip_rect.h"
#include "keyboard/keyboard_form.h"
#include "keyboard/keyboard_settings.h"
#include "keyboard/lens.h"
#include "platform/input_method.h"
#include "ui/velocity_tracker.h"

#include <deque>

namespace tarvesk {

// The skin's node of the board, before its orientation is added.
constexpr std::u16string_view BOARD_NODE = u"normal";

class kbApplication final : public TimerListener, NonCopyable {
public:
    // Throws what KeyboardForm throws. The skin and the settings must outlive the object, and its window gets
    // messages only while the object is `keyboard_application`.
    kbApplication(Properties& skin, KeyboardSettings& settings, HINSTANCE instance, HWND sip_window);
    ~kbApplication() override;

    // The keyboard window's timer that tells the keyboard again where a resting stylus is.
    static constexpr UINT FEED_TIMER = 2;

    HWND main_window() const { return main_window_.get(); }
    HWND magnifier_window() const { return magnifier_window_.get(); }
    const KeyboardForm& form() const { return form_; }
    IntPair form_size() const { return form_.size(); }
    bool is_built_from(const Properties& skin) const { return &form_.owner() == &skin; }

    // 1 while nothing is magnified.
    double zoom() const { return zoom_; }

    // Without a callback, the keys are pressed but nothing is sent.
    void set_callback(IIMCallback* new_callback) { callback = new_callback; }

    // Takes up what the settings program has changed, even in the middle of a press.
    void reload_settings();

    LRESULT window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

private:
    // A place of the stylus in the keyboard window's coordinates.
    struct StrokeSample {
        IntPair point; // As the smoothing has it.
        IntPair pen; // As it was told.
        DWORD tick = 0;
        bool still = false; // The pen had not moved since the pen-down.
    };

    using Window = UniqueHandle<HWND, DestroyWindow>;

    // Longer than any quick tap.
    static constexpr double NO_PRESS_YET = 1000000.0;

    // While X tells nothing of a stylus that the smoothing has not caught up with, its place is told again at
    // about the pace of a touch panel.
    static constexpr UINT FEED_MILLISECONDS = 10;

    // The windows: kb_application.cpp.
    void create_main_window(HWND sip_window);
    void create_optional_window();
    void destroy_main_window();
    void destroy_optional_window();
    void handle_message(HWND window, UINT message, WPARAM wparam, IntPair point);
    void end_press_with_its_key();
    void invalidate();
    IntPair keyboard_position() const;

    // The stylus and the key repeat: kb_application_stylus.cpp.
    void on_stylus_down(IntPair point);
    void on_stylus_move(IntPair point);
    void feed_resting_stylus();
    bool has_caught_up() const;
    void note_rest();
    bool follow_stylus();
    void track_board_point(IntPair on_board);
    void follow_moving_board();
    void on_stylus_up();
    const StrokeSample& sample_before_lift() const;
    void on_stylus_release();
    void end_press();
    IntPair smooth_point(IntPair point);
    IntPair point_on_board(IntPair point) const;
    IntPair stretched_point(IntPair point, const ClipRect& area) const;
    ClipRect drawn_board_area(const ClipRect& area) const;
    IntPair stroke_travel(IntPair smoothed) const;
    void record_sample(const StrokeSample& sample);
    void on_key_changed();
    bool detect_stroke(double press_seconds);
    void on_timer(Timer& timer) override;
    void repeat_key();

    // What the keys do: kb_application_keys.cpp.
    void press_current_key();
    void process_key(int index, std::u16string_view name);
    void process_function_key(std::u16string_view name);
    void process_character_key(int index);
    void space();
    void enter();
    void backspace();
    void shift();
    void toggle_symbol_layer();
    void layout_key();
    bool is_settings_key(int index) const;
    void show_toggle_keys(int except = KeyboardForm::NO_KEY);
    void reload_layout();
    void reload_short_name();
    void layout_loaded(const KeyboardLayout& new_layout, const std::u16string& new_short_name);
    void send_key(BYTE virtual_key, bool with_shift) const;
    void on_character(char16_t character);

    // The zoom, the magnifier's window and the styles without a lens: kb_application_zoom.cpp.
    void on_paint(HWND window);
    void update_zoom(double dt);
    double zoom_progress() const;
    bool recent_presses_fast() const;
    void restart_tracker();
    IntPair zoom_point(IntPair point, double zoom) const;
    std::pair<double, double> exact_zoom_point(IntPair point, double zoom) const;
    IntPair zoom_window_size() const;
    IntPair magnifier_position() const;
    bool is_magnifying() const;
    void show_magnifier();
    void hide_magnifier();
    void place_magnifier();
    void capture_background();
    void restore_background();
    void present_magnifier(const Surface& picture) const;
    void paint_form(IntPair origin);
    void paint_style(const PAINTSTRUCT& paint);
    void paint_plain(const PAINTSTRUCT& paint);
    bool paints_flat_zoom() const;
    ClipRect flat_zoom_area() const;
    int place_pressed_face_under_press(Axis axis, int rounded, double exact, int size) const;
    void paint_flat_zoom(const PAINTSTRUCT& paint);

    // The styles with a lens: kb_application_lenses.cpp.
    IntPair lens_size() const;
    IntPair prepare_lens(IntPair center);
    void take_lens_source(IntPair center);
    IntPair nearest_on_board(IntPair point) const;
    void mask_glass();
    void paint_glass_zoom(const PAINTSTRUCT& paint);
    void paint_i_zoom(const PAINTSTRUCT& paint);
    void draw_i_zoom_surroundings(IntPair center, IntPair origin);
    void present_i_zoom_strip(IntPair center);
    void present_i_zoom_board(const PAINTSTRUCT& paint, IntPair center, IntPair origin);

    KeyboardSettings& settings;
    const ZoomSettings& zoom_settings = settings.zoom_settings;
    IIMCallback* callback = nullptr;
    KeyboardForm form_;
    int dpi_factor;
    int bottom_offset;

    HINSTANCE instance;
    WindowClass main_class;
    WindowClass magnifier_class;
    Window main_window_;
    Window magnifier_window_;

    // The press. The tracker says whether the stylus is down, and its start is what the zoom is anchored to.
    VelocityTracker pointer_tracker;
    IntPair stylus; // Where the stylus was last reported, before the smoothing.
    IntPair smooth_previous;
    IntPair smooth_last;
    std::deque<StrokeSample> history; // Newest first; never empty while the stylus is down.
    IntPair press_point;
    int press_key = KeyboardForm::NO_KEY; // The key that the pen came down on.
    IntPair travel; // What a stroke measures: the newest sample's way from the press.
    Stopwatch press_clock;
    bool reload_pending = false; // The settings program has been started since the last press.

    Timer repeat_timer { *this };
    Stopwatch repeat_clock; // Since the stylus came onto the current key.
    bool repeating = false;

    bool shift_on = false;
    bool ctrl_on = false;
    bool symbol_layer = false;
    bool caps_lock = false;
    Stopwatch shift_clock; // Since the first tap on shift.
    bool typed_since_switch = false;

    // What the keys show and type. Empty until a sound layout has been loaded.
    KeyboardLayout layout;
    std::u16string short_name;

    // The zoom's clock moves with the paints, not with the time of day.
    double zoom_ = 1.0;
    double zoom_time = 0.0;
    bool timer_ticked = false;
    bool told_again_only = false; // Nothing but a place told again has asked for the coming paint.
    bool zoom_started = false;
    IntPair press_focus;
    IntPair press_focus_offset;

    // What smart zoom goes by.
    std::array<double, 3> press_durations = { NO_PRESS_YET, NO_PRESS_YET, NO_PRESS_YET }; // Oldest first.
    int full_zoom_count = 0;
    Stopwatch pause_clock;

    IntPair lens_center;
    Lens lens;
    PictureValue glass_border;
    PictureValue background;

    Surface back_buffer; // The board, with a margin while there is a lens.
    Surface zoom_surface; // Where the magnified image is put together.
    Surface saved_screen; // What the magnifier's window covers.
    Surface lens_surface; // The image in the lens.
    Surface saved_screen_2; // The saved screen with the floating lens on it.
};

}

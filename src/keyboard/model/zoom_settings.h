// The keyboard's tuning values, kept in settings.txt. The keyboard and the settings program each hold one
// and tell each other nothing: whoever writes the file last wins.
#pragma once

#include "core/int_pair.h"

#include <map>
#include <string>

namespace tarvesk {

enum class BoardStyle {
    Simple, // No magnifier.
    FlatZoom, // The whole board grows into a strip above it.
    GlassZoom, // A lens in a square window.
    IZoom, // A lens that floats above the stylus.
};

using BoardStyleNames = std::map<std::u16string, BoardStyle>;

BoardStyleNames board_style_names();

// Each field is named after its key in the file. Times are seconds. The values are as the file has them,
// so whoever uses one has to cope with nonsense.
class ZoomSettings {
public:
    // Reads the file, and so creates or completes it. A file without a style gives the one that this
    // process settled on last, also through another object.
    ZoomSettings();

    // A key that is missing, does not parse or gives a number that is not finite leaves its field as it
    // is; the file is then written anew and the answer is false.
    bool load();
    void save() const;

    BoardStyle board_style = BoardStyle::Simple;

    // The zoom begins after the delay and grows to the scale along a power curve.
    double zoom_scale = 2.0;
    double zoom_show_delay = 0.325;
    double animation_time = 0.125;
    double zoom_power = 0.3;

    // Smart zoom drops the delay after so many full zooms, until a pause or three quick taps.
    bool smart_zoom = true;
    int zooms_count_to_disable_delay = 5;
    double print_pause_to_enable_delay = 3.0;
    double min_time_for_press = 0.2;

    double double_click_delay = 0.5;
    double repeat_delay = 0.9;
    double repeat_interval = 0.15;

    // The key of the symbol layer that starts the settings program.
    int settings_id = 32;

    // Movement this shortly before the stylus is lifted does not change the key.
    double last_movement_ignore = 0.065;

    // The lens's size at 96 dpi; both numbers are even.
    IntPair glass_zoom_window_size = { 90, 90 };
    double glass_radius = 50.0;

    // What a horizontal and a vertical stroke must exceed, in pixels per second and in pixels.
    IntPair stroke_speed = { 600, 300 };
    IntPair stroke_distance = { 30, 20 };

private:
    std::u16string board_style_name() const;

    // A name that the file brings along joins these, as another name for no magnifier.
    BoardStyleNames board_styles = board_style_names();
};

}

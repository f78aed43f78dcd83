// The screen's size, usable area, rotation and density.
#pragma once

namespace tarvesk {

struct ScreenInfo {
    static constexpr int UNKNOWN_ORIENTATION = 4;

    int width = 0;
    int height = 0;
    int work_left = 0;
    int work_top = 0;
    int work_width = 0;
    int work_height = 0;
    int orientation = UNKNOWN_ORIENTATION; // 0 to 3 for 0, 90, 180 and 270 degrees.
    int dpi = 0; // Vertical.
};

// The screen as it is now, with all of it as the usable area.
ScreenInfo get_screen_info();

// The usable area does not count.
bool same_screen_info(const ScreenInfo& a, const ScreenInfo& b);

}

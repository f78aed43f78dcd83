// A corner of the screen that shows, while the log is on, the average time between frames and how many
// pixels the off-screen surfaces hold.
#pragma once

#include "graphics/font_handle.h"
#include "platform/types.h"

#include <deque>

namespace tarvesk {

class FrameTimeOverlay {
public:
    FrameTimeOverlay();

    // Call it for every frame. One that was not needed is shown in brackets and ends the average.
    void draw(SurfaceRegion& region, bool frame_was_needed);

    static std::u16string text_for(double milliseconds, bool frame_was_needed, int total_pixels);

    // From green for a fast frame through yellow to red.
    static Rgba color_for(double milliseconds);

private:
    FontHandle default_font;
    std::deque<DWORD> frame_ticks;
};

}

#include "shell/frame_time_overlay.h"

#include "core/text.h"
#include "graphics/render_surface.h"
#include "graphics/ticks.h"

namespace tarvesk {

namespace {

constexpr size_t AVERAGED_FRAMES = 20;
constexpr int FONT_SIZE = 10;
constexpr IntPair DARK_CORNER = { 150, 20 };
constexpr IntPair TEXT_BOX = { 160, 20 };
constexpr int HALF_BRIGHTNESS = 128;

// Red rises over the 20 ms from the first mark, and green falls over those from the second.
constexpr double RED_FROM_MS = 20;
constexpr double GREEN_FALLS_FROM_MS = 40;
constexpr double SHARE_PER_MS = 0.05;
constexpr std::uint8_t DIM = 64;

std::uint8_t channel(double share)
{
    return static_cast<std::uint8_t>(DIM + (255 - DIM) * clamp_double(share, 0.0, 1.0));
}

}

FrameTimeOverlay::FrameTimeOverlay()
    : default_font(make_font(FontDesc(u"Tahoma", FONT_SIZE, 1)))
{
}

void FrameTimeOverlay::draw(SurfaceRegion& region, bool frame_was_needed)
{
    frame_ticks.push_back(get_ticks());
    if (frame_ticks.size() > AVERAGED_FRAMES)
        frame_ticks.pop_front();

    region.fill({}, DARK_CORNER, FadeOp(HALF_BRIGHTNESS));
    if (frame_ticks.size() >= 2) {
        const double average =
            (frame_ticks.back() - frame_ticks.front()) / static_cast<double>(frame_ticks.size() - 1);
        default_font.draw_text(region, color_for(average),
            text_for(average, frame_was_needed, RenderSurface::total_pixels()), {}, TEXT_BOX, HAlign::CENTER,
            VAlign::VCENTER, false);
    }
    if (!frame_was_needed)
        frame_ticks.clear();
}

std::u16string FrameTimeOverlay::text_for(double milliseconds, bool frame_was_needed, int total_pixels)
{
    const int tenths = truncate_to_int(milliseconds * 10);
    const std::u16string time = make_text(tenths / 10, ".", tenths % 10, " ms");
    return make_text(frame_was_needed ? time : make_text("[", time, "]"), " ", total_pixels / 1000, " Kp");
}

Rgba FrameTimeOverlay::color_for(double milliseconds)
{
    return {
        .red = channel((milliseconds - RED_FROM_MS) * SHARE_PER_MS),
        .green = channel(1 - (milliseconds - GREEN_FALLS_FROM_MS) * SHARE_PER_MS),
        .blue = DIM,
    };
}

}

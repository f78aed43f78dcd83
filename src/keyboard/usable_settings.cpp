#include "keyboard/usable_settings.h"

#include <cmath>

namespace tarvesk {

namespace {

// Far beyond any use, and far below the scale at which the enlarged board's size and place would overflow.
constexpr double LARGEST_ZOOM_SCALE = 32.0;

// The narrowest key of the shipped boards is 21 pixels wide, so shrunk to a sixteenth it still has a pixel
// to be aimed at.
constexpr double SMALLEST_ZOOM_SCALE = 1.0 / 16.0;

// Seconds.
constexpr double SHORTEST_REPEAT_INTERVAL = 0.03;
constexpr double LONGEST_REPEAT_INTERVAL = 3600.0;

// The longer side of the handheld's screen.
constexpr int LARGEST_LENS_SIDE = 320;

// A glass of this radius is as good as flat, and its square is still a number.
constexpr double LARGEST_GLASS_RADIUS = 1e6;

// NaN gives `low`.
double within(double value, double low, double high)
{
    return std::fmin(std::fmax(value, low), high);
}

}

double usable_zoom_scale(const ZoomSettings& settings)
{
    const double scale = settings.zoom_scale;
    // A board of no size or mirrored cannot be aimed at, so such a scale means no zoom at all.
    if (!(scale > 0.0))
        return 1.0;
    return within(scale, SMALLEST_ZOOM_SCALE, LARGEST_ZOOM_SCALE);
}

double usable_repeat_interval(const ZoomSettings& settings)
{
    return within(settings.repeat_interval, SHORTEST_REPEAT_INTERVAL, LONGEST_REPEAT_INTERVAL);
}

IntPair usable_lens_size(const ZoomSettings& settings)
{
    const IntPair size = settings.glass_zoom_window_size;
    if (size.x < 1 || size.y < 1)
        return {};
    return pair_min(size, { LARGEST_LENS_SIDE, LARGEST_LENS_SIDE });
}

double usable_glass_radius(const ZoomSettings& settings)
{
    const double radius = settings.glass_radius;
    // NaN equals no radius, so the lens tables would be built anew at every paint.
    if (std::isnan(radius))
        return LARGEST_GLASS_RADIUS;
    return within(radius, -LARGEST_GLASS_RADIUS, LARGEST_GLASS_RADIUS);
}

}

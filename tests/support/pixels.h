// Lets a test put pixels into a surface and look at what was drawn there.
#pragma once

#include "platform/display_kit.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tarvesk::test {

using PixelRow = std::vector<std::uint16_t>;
using PixelRows = std::vector<PixelRow>;

inline PixelRows pixels_of(const HalSurface& surface)
{
    PixelRows rows;
    for (int y = 0; y < surface.height(); ++y)
        rows.emplace_back(surface.row(y), surface.row(y) + surface.width());
    return rows;
}

// Gives each pixel the value `first` + 100 y + x, by which it can be recognised wherever it is copied to.
inline void number_pixels(HalSurface& surface, int first = 0)
{
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x)
            surface.row(y)[x] = static_cast<std::uint16_t>(first + 100 * y + x);
    }
}

// The smallest rectangle around the pixels that are not black; all zero when there are none.
inline RECT inked_area(const HalSurface& surface)
{
    RECT area = { surface.width(), surface.height(), 0, 0 };
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            if (surface.row(y)[x] != 0)
                area = { std::min(area.left, x), std::min(area.top, y), std::max(area.right, x + 1), y + 1 };
        }
    }
    return area.right == 0 ? RECT {} : area;
}

}

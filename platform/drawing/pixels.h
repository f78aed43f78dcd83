// RGB565 pixels and rectangles of them.
#pragma once

#include "platform/drawing.h"
#include "system/rect.h"

#include <algorithm>
#include <limits>

namespace platform {

using Pixel = std::uint16_t;

constexpr Pixel to_pixel(COLORREF color)
{
    return static_cast<Pixel>((color & 0xF8) << 8 | (color & 0xFC00) >> 5 | (color & 0xF80000) >> 19);
}

constexpr int saturated(std::int64_t value)
{
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
}

// Callers' coordinates can be anything, so an edge beyond the range of int stops there.
constexpr RECT rect_at(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height)
{
    return { saturated(x), saturated(y), saturated(x + width), saturated(y + height) };
}

// The pixels of an area, addressed in the coordinates that the area is given in.
struct PixelBlock {
    RECT area;
    Pixel* first;
    std::ptrdiff_t stride;

    Pixel* at(int x, int y) const { return first + (y - area.top) * stride + (x - area.left); }

    void fill(const RECT& rect, Pixel value) const
    {
        const RECT part = intersection(rect, area);
        for (int y = part.top; y < part.bottom; ++y)
            std::fill_n(at(part.left, y), width_of(part), value);
    }
};

}

// The pixel format of every surface, and the two conventions that the pixel operators share.
#pragma once

#include "graphics/rgba.h"

#include <cstdint>

namespace tarvesk {

// RGB565: red in bits 15-11, green in 10-5, blue in 4-0.
using Pixel = std::uint16_t;

// Magenta stands for "transparent" in pictures and widget caches.
constexpr Pixel COLOR_KEY = 0xF81F;
constexpr Rgba COLOR_KEY_RGBA = { 255, 0, 255, 255 };

// The lowest green bit. Text drawing sets it, so that text stays opaque on a translucent widget.
constexpr Pixel MARK_BIT = 0x20;

// Positions in a source row that is being scaled have this many fractional bits.
constexpr int FIXED_SHIFT = 10;
constexpr int FIXED_ONE = 1 << FIXED_SHIFT;

constexpr bool is_marked(Pixel pixel)
{
    return (pixel & MARK_BIT) != 0;
}

// Alpha is ignored.
constexpr Pixel to_pixel(Rgba color)
{
    return static_cast<Pixel>((color.red & 0xF8) << 8 | (color.green & 0xFC) << 3 | color.blue >> 3);
}

// These divide each channel, rounding down. The masks drop the bits that spill into the next channel.
constexpr Pixel half_of(Pixel pixel)
{
    return pixel >> 1 & 0x7BEF;
}

constexpr Pixel quarter_of(Pixel pixel)
{
    return pixel >> 2 & 0x39E7;
}

constexpr Pixel eighth_of(Pixel pixel)
{
    return pixel >> 3 & 0x18E3;
}

constexpr Pixel sixteenth_of(Pixel pixel)
{
    return pixel >> 4 & 0x0861;
}

}

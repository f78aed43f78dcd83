// Bilinear interpolation of RGB565 pixels.
//
// Every intermediate value fits 16 bits and nothing branches, so that the compiler can work on a whole
// vector of pixels at a time.
#pragma once

#include "graphics/pixel.h"

namespace tarvesk {

// A position between two pixels, in 256ths of the way: 0 to 255.
using Fraction = std::uint16_t;
constexpr int FRACTION_ONE = 256;

// Takes two 8-bit values and answers 256 times the one in between.
constexpr std::uint16_t interpolate(std::uint16_t from, std::uint16_t to, Fraction fraction)
{
    return static_cast<std::uint16_t>(from * FRACTION_ONE + fraction * (to - from));
}

constexpr Pixel bilinear_565(
    Pixel top_left, Pixel bottom_left, Pixel top_right, Pixel bottom_right, Fraction fx, Fraction fy)
{
    const auto blend = [=](auto channel) {
        const std::uint16_t top = interpolate(channel(top_left), channel(top_right), fx) >> 8;
        const std::uint16_t bottom = interpolate(channel(bottom_left), channel(bottom_right), fx) >> 8;
        return interpolate(top, bottom, fy);
    };
    const std::uint16_t red = blend([](Pixel pixel) -> std::uint16_t { return pixel >> 8 & 0xF8; });
    const std::uint16_t green = blend([](Pixel pixel) -> std::uint16_t { return pixel >> 3 & 0xFC; });
    const std::uint16_t blue = blend([](Pixel pixel) -> std::uint16_t { return pixel << 3 & 0xF8; });
    return static_cast<Pixel>((red & 0xF800) | (green >> 5 & 0x07E0) | blue >> 11);
}

}

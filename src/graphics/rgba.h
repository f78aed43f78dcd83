// A colour as skins give it.
#pragma once

#include "platform/drawing.h"

#include <cstdint>

namespace tarvesk {

struct Rgba {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;

    bool operator==(const Rgba&) const = default;
};

// For the platform's drawing calls, which know no alpha.
constexpr COLORREF to_colorref(Rgba color)
{
    return RGB(color.red, color.green, color.blue);
}

}

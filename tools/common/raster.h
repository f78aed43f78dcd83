// Rendered artwork, before it is cut down to one of the device's pixel formats.
#pragma once

#include <cstdint>
#include <vector>

namespace tarvesk::tools {

// The colour is not multiplied by the alpha.
struct RasterPixel {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0;

    // Most of the device's formats know no partial transparency: half covered counts as covered.
    bool is_covered() const { return alpha >= 0x80; }
};

struct Raster {
    int width = 0;
    int height = 0;
    std::vector<RasterPixel> pixels; // Row by row, from the top.
};

}

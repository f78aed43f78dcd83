// Writes .bmp files, bottom row first.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tarvesk::tools {

enum class PixelFormat {
    Rgb565 = 16,
    Rgb888 = 24,
    Argb8888 = 32,
};

// `pixels` holds one value of the format for each pixel, row by row from the top.
std::string encode_bitmap(PixelFormat format, int width, std::span<const std::uint32_t> pixels);

}

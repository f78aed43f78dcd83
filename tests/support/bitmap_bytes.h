// Lays out little-endian numbers and bitmap files by hand, for the tests that pin a file format.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace tarvesk::test {

// Each number as `width` bytes.
inline std::string little_endian(int width, std::initializer_list<std::int64_t> numbers)
{
    std::string bytes;
    for (const std::int64_t number : numbers) {
        for (int i = 0; i < width; ++i)
            bytes += static_cast<char>(number >> 8 * i);
    }
    return bytes;
}

// `rows` is taken as it is, padding included. It starts `gap` bytes after the headers.
inline std::string bitmap_bytes(int width, int height, int bit_count, const std::string& rows, int gap = 0)
{
    return "BM" + little_endian(4, { 0, 0, 54 + gap, 40, width, height }) + little_endian(2, { 1, bit_count })
        + std::string(24 + gap, '\0') + rows;
}

}

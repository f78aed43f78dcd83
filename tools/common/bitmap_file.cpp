#include "common/bitmap_file.h"

#include "common/byte_writer.h"

#include <array>

namespace tarvesk::tools {

namespace {

constexpr std::size_t FILE_HEADER_SIZE = 14;
constexpr std::size_t INFO_HEADER_SIZE = 40;
constexpr std::size_t RESOLUTION_AND_PALETTE_FIELDS_SIZE = 16;
constexpr int UNCOMPRESSED = 0;
constexpr int BIT_FIELDS = 3;
constexpr std::array<std::uint32_t, 3> RGB565_MASKS = { 0xF800, 0x07E0, 0x001F };

std::string encode_rows(int bits, std::size_t width, std::span<const std::uint32_t> pixels)
{
    ByteWriter rows;
    for (std::size_t end = pixels.size(); end > 0; end -= width) {
        for (const std::uint32_t pixel : pixels.subspan(end - width, width)) {
            for (int shift = 0; shift < bits; shift += 8)
                rows.put8(pixel >> shift);
        }
        rows.align4();
    }
    return rows.bytes();
}

}

std::string encode_bitmap(PixelFormat format, int width, std::span<const std::uint32_t> pixels)
{
    const int bits = static_cast<int>(format);
    const std::string rows = encode_rows(bits, width, pixels);

    // Without the masks other programs would take 16-bit pixels for RGB555.
    const bool has_masks = format == PixelFormat::Rgb565;
    const std::size_t rows_offset =
        FILE_HEADER_SIZE + INFO_HEADER_SIZE + (has_masks ? sizeof(RGB565_MASKS) : 0);

    ByteWriter file;
    file.put_bytes("BM");
    file.put32(rows_offset + rows.size());
    file.put32(0); // Reserved.
    file.put32(rows_offset);

    file.put32(INFO_HEADER_SIZE);
    file.put32(width);
    file.put32(pixels.size() / width);
    file.put16(1); // Planes.
    file.put16(bits);
    file.put32(has_masks ? BIT_FIELDS : UNCOMPRESSED);
    file.put32(rows.size());
    file.put_zeros(RESOLUTION_AND_PALETTE_FIELDS_SIZE);
    if (has_masks) {
        for (const std::uint32_t mask : RGB565_MASKS)
            file.put32(mask);
    }

    file.put_bytes(rows);
    return file.bytes();
}

}

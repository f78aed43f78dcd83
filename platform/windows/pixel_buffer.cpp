/*
 * Copies pixels between buffers and raw memory by screen coordinates, row by row within the area
 * both sides share. `update` also works out which parts of a new picture differ from the stored
 * one.
 */
#include "windows/pixel_buffer.h"

namespace platform {

PixelBuffer::PixelBuffer(const RECT& area)
    : area_(area)
    , pixels(static_cast<std::size_t>(width_of(area)) * height_of(area))
{
}

void PixelBuffer::fill(const RECT& area, std::uint16_t color)
{
    const RECT common = intersection(area, area_);
    for (int y = common.top; y < common.bottom; ++y)
        std::fill_n(at(common.left, y), width_of(common), color);
}

void PixelBuffer::copy_to(const RECT& target_area, std::uint16_t* target, std::ptrdiff_t target_stride) const
{
    const RECT common = intersection(target_area, area_);
    for (int y = common.top; y < common.bottom; ++y) {
        // With `target_area` starting at 10,5 and a stride of 100, the pixel at 12,7 goes to index
        // 2 * 100 + 2 = 202.
        std::copy_n(at(common.left, y), width_of(common),
            target + (y - target_area.top) * target_stride + (common.left - target_area.left));
    }
}

void PixelBuffer::copy_to(PixelBuffer& target) const
{
    copy_to(target.area_, target.pixels.data(), target.stride());
}

std::vector<RECT> PixelBuffer::update(
    const RECT& area, const std::uint16_t* source, std::ptrdiff_t source_stride)
{
    std::vector<RECT> changes;
    for (int y = area.top; y < area.bottom; ++y) {
        const std::uint16_t* new_row = source + (y - area.top) * source_stride;
        std::uint16_t* row = at(area.left, y);
        int end = width_of(area);
        // Besides saving work, this guarantees a differing pixel, without which the two loops
        // below would run off the row.
        if (std::equal(row, row + end, new_row))
            continue;

        int begin = 0;
        while (row[begin] == new_row[begin])
            ++begin;
        while (row[end - 1] == new_row[end - 1])
            --end;
        std::copy(new_row + begin, new_row + end, row + begin);

        const RECT change = { area.left + begin, y, area.left + end, y + 1 };
        // Joins only adjacent rows: columns 10 to 12 in row 3 and 20 to 25 in row 4 give 10,3 to
        // 25,5. An unchanged row between them starts a new rectangle.
        if (!changes.empty() && changes.back().bottom == y)
            changes.back() = bounding(changes.back(), change);
        else
            changes.push_back(change);
    }
    return changes;
}

}

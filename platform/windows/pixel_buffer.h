// RGB565 pixels that cover an area of the screen. All coordinates are the screen's.
#pragma once

#include "system/rect.h"

#include <vector>

namespace platform {

class PixelBuffer {
public:
    PixelBuffer() = default;

    // The pixels start black.
    explicit PixelBuffer(const RECT& area);

    const RECT& area() const { return area_; }
    std::ptrdiff_t stride() const { return width_of(area_); }

    std::uint16_t* at(int x, int y) { return pixels.data() + index_of(x, y); }
    const std::uint16_t* at(int x, int y) const { return pixels.data() + index_of(x, y); }

    void move_by(int dx, int dy) { area_ = moved_by(area_, dx, dy); }
    void fill(const RECT& area, std::uint16_t color);

    // Both copy where the two areas overlap. `target` points at the top left pixel of `target_area`.
    void copy_to(const RECT& target_area, std::uint16_t* target, std::ptrdiff_t target_stride) const;
    void copy_to(PixelBuffer& target) const;

    // Stores pixels for an area within the buffer. Answers a rectangle around the changes of each run of
    // changed rows, and so nothing for a picture that was there already.
    std::vector<RECT> update(const RECT& area, const std::uint16_t* source, std::ptrdiff_t source_stride);

private:
    std::ptrdiff_t index_of(int x, int y) const { return (y - area_.top) * stride() + (x - area_.left); }

    RECT area_;
    std::vector<std::uint16_t> pixels;
};

}

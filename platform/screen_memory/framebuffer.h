// The memory screen's picture: a desktop with the frames of the top-level windows stacked on it.
#pragma once

#include "windows/screen.h"

namespace platform {

class Framebuffer {
public:
    explicit Framebuffer(SIZE size);

    SIZE size() const;

    // The desktop keeps its colours as far as it still fits.
    void resize(SIZE size);
    void fill_desktop(const RECT& area, std::uint16_t color) { desktop.fill(area, color); }

    // The frame must not outlive the framebuffer.
    std::unique_ptr<Frame> create_frame(const PixelBuffer& picture);

    void read(const RECT& area, std::uint16_t* pixels, std::ptrdiff_t stride) const;

private:
    class StackedFrame;

    PixelBuffer desktop;
    std::vector<StackedFrame*> stack; // Bottom first.
};

}

// The display kit: RGB565 surfaces whose pixels a program writes itself, and the full-screen display.
#pragma once

#include "platform/types.h"

#include <memory>

// Rows of RGB565 pixels, top row first. A new surface is black.
class PLATFORM_API HalSurface {
public:
    virtual ~HalSurface();
    HalSurface(const HalSurface&) = delete;
    HalSurface& operator=(const HalSurface&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    // The bytes from one row to the next: twice the width, rounded up to a multiple of 4.
    int pitch() const { return pitch_; }

    std::uint16_t* row(int y) { return pixels.get() + std::ptrdiff_t { y } * (pitch_ / 2); }
    const std::uint16_t* row(int y) const { return pixels.get() + std::ptrdiff_t { y } * (pitch_ / 2); }

    // The context that draws on a bitmap surface; null for the other kinds.
    virtual HDC device_context() const;

protected:
    HalSurface(int width, int height);

private:
    int width_;
    int height_;
    int pitch_;
    std::unique_ptr<std::uint16_t[]> pixels;
};

// Both answer null unless each side is at least 1 and the surface fits the device's memory.
PLATFORM_API std::unique_ptr<HalSurface> create_memory_surface(int width, int height);
PLATFORM_API std::unique_ptr<HalSurface> create_bitmap_surface(int width, int height);

struct HalDisplayParameters {
    int width = 0;
    int height = 0;
    int orientation = 0;
};

// A back buffer of the screen's size that is shown in a window.
class HalDisplay {
public:
    virtual ~HalDisplay() = default;

    // False when there is nothing to draw on.
    virtual bool begin_frame() = 0;
    virtual HalSurface& back_buffer() = 0;
    virtual void present(DWORD flags) = 0;
};

// Fills in the parameters' width and height. Null on failure.
PLATFORM_API std::unique_ptr<HalDisplay> create_display(HWND window, HalDisplayParameters& parameters);

// 0 to 3 for 0, 90, 180 and 270 degrees. A screen wider than high counts as rotated.
PLATFORM_API int get_display_rotation();

// What a device context draws on. The drawing calls know surfaces, windows and the screen only this way.
#pragma once

#include "platform/types.h"

#include <memory>

namespace platform {

// Areas are in the context's coordinates and lie within `bounds`. Strides count pixels.
class Canvas {
public:
    virtual ~Canvas() = default;

    // Empty once there is nothing left to draw on, as when the window has been destroyed.
    virtual RECT bounds() const = 0;

    virtual void read(const RECT& area, std::uint16_t* pixels, std::ptrdiff_t stride) = 0;
    virtual void write(const RECT& area, const std::uint16_t* pixels, std::ptrdiff_t stride) = 0;
};

HDC open_device_context(std::unique_ptr<Canvas> canvas);
bool close_device_context(HDC context);

}

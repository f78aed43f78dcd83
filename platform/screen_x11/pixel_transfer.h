// Carries RGB565 pixels to and from the X server. What was put on the screen reads back unchanged.
#pragma once

#include "screen_x11/connection.h"
#include "windows/pixel_buffer.h"

namespace platform {

class PixelTransfer {
public:
    // Throws std::runtime_error unless the screen has true colour.
    explicit PixelTransfer(Connection& connection);

    // Copies an area of the picture into a pixmap of the picture's size.
    void put(const PixelBuffer& picture, const RECT& area, Pixmap pixmap) const;

    // Reads an area of the screen; black when the server refuses.
    void get(const RECT& area, std::uint16_t* pixels, std::ptrdiff_t stride) const;

private:
    // One of red, green and blue.
    class Channel {
    public:
        Channel(unsigned device_mask, unsigned long server_mask);

        std::uint32_t to_server(unsigned color) const
        {
            return levels[(color & device_mask) >> device_shift];
        }
        unsigned to_device(unsigned long pixel) const;

    private:
        unsigned device_mask;
        int device_shift;
        unsigned long server_mask;
        int top_bit_distance; // How much higher the server's top bit lies than the device's.
        std::vector<std::uint32_t> levels;
    };

    Connection& connection;
    Visual* visual;
    Channel red;
    Channel green;
    Channel blue;
};

}

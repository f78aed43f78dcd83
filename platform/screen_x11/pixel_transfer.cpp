#include "screen_x11/pixel_transfer.h"

#include <X11/Xutil.h>

#include <bit>
#include <stdexcept>

namespace platform {

namespace {

constexpr unsigned RED_MASK = 0xF800;
constexpr unsigned GREEN_MASK = 0x07E0;
constexpr unsigned BLUE_MASK = 0x001F;

constexpr int BITS_PER_PIXEL = 32;

struct DestroyImage {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

Visual* true_color_visual(Display* display)
{
    Visual* visual = DefaultVisual(display, DefaultScreen(display));
    if (visual->c_class != TrueColor)
        throw std::runtime_error("the X display does not have true colour");
    return visual;
}

}

// Repeating a level's bits downwards makes full white white, and leaves the top bits to read it back from.
PixelTransfer::Channel::Channel(unsigned device_mask, unsigned long server_mask)
    : device_mask(device_mask)
    , device_shift(std::countr_zero(device_mask))
    , server_mask(server_mask)
    , top_bit_distance(
          static_cast<int>(std::bit_width(server_mask)) - static_cast<int>(std::bit_width(device_mask)))
{
    const int bits = std::popcount(device_mask);
    const int server_top = static_cast<int>(std::bit_width(server_mask));
    for (std::uint32_t level = 0; level < 1U << bits; ++level) {
        std::uint32_t pixel = 0;
        for (int shift = server_top - bits; shift > -bits; shift -= bits)
            pixel |= shift >= 0 ? level << shift : level >> -shift;
        levels.push_back(pixel & server_mask);
    }
}

unsigned PixelTransfer::Channel::to_device(unsigned long pixel) const
{
    const unsigned long level = pixel & server_mask;
    return (top_bit_distance >= 0 ? level >> top_bit_distance : level << -top_bit_distance) & device_mask;
}

PixelTransfer::PixelTransfer(Connection& connection)
    : connection(connection)
    , visual(true_color_visual(connection.display()))
    , red(RED_MASK, visual->red_mask)
    , green(GREEN_MASK, visual->green_mask)
    , blue(BLUE_MASK, visual->blue_mask)
{
}

void PixelTransfer::put(const PixelBuffer& picture, const RECT& area, Pixmap pixmap) const
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width_of(area)) * height_of(area));
    auto next = pixels.begin();
    for (int y = area.top; y < area.bottom; ++y) {
        next = std::transform(picture.at(area.left, y), picture.at(area.right, y), next, [&](unsigned color) {
            return red.to_server(color) | green.to_server(color) | blue.to_server(color);
        });
    }

    // Xlib repacks the image if the server wants another size of pixel or order of bytes.
    Display* display = connection.display();
    XImage image = {};
    image.width = width_of(area);
    image.height = height_of(area);
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(pixels.data());
    image.byte_order = image.bitmap_bit_order =
        std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    image.bitmap_unit = image.bitmap_pad = image.bits_per_pixel = BITS_PER_PIXEL;
    image.depth = DefaultDepth(display, DefaultScreen(display));
    if (connection.is_lost() || !XInitImage(&image))
        return;
    XPutImage(display, pixmap, DefaultGC(display, DefaultScreen(display)), &image, 0, 0,
        area.left - picture.area().left, area.top - picture.area().top, image.width, image.height);
}

void PixelTransfer::get(const RECT& area, std::uint16_t* pixels, std::ptrdiff_t stride) const
{
    std::unique_ptr<XImage, DestroyImage> image;
    if (!connection.is_lost()) {
        image.reset(XGetImage(connection.display(), connection.root(), area.left, area.top, width_of(area),
            height_of(area), AllPlanes, ZPixmap));
    }
    for (int y = 0; y < height_of(area); ++y) {
        for (int x = 0; x < width_of(area); ++x) {
            const unsigned long pixel = image ? XGetPixel(image.get(), x, y) : 0;
            pixels[y * stride + x] = red.to_device(pixel) | green.to_device(pixel) | blue.to_device(pixel);
        }
    }
}

}

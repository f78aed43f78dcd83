// The display kit's memory and bitmap surfaces.
#include "drawing/device_context.h"
#include "platform/display_kit.h"

#include <atomic>

using namespace platform;

namespace {

// The device's memory. It holds the largest screens, and stops a skin that asks for absurd sizes.
constexpr int MAX_SIDE = 32767;
constexpr std::int64_t MAX_SURFACE_BYTES = 32 << 20;
// A limit on all living surfaces together, where the one above is for a single surface.
constexpr std::int64_t MAX_TOTAL_BYTES = 256 << 20;

std::atomic<std::int64_t> total_bytes = 0;

// In bytes, with rows padded to an even number of pixels: a width of 5 gives 6 / 2 * 4 = 12 bytes,
// room for 6 pixels.
int pitch_for(int width)
{
    return (width + 1) / 2 * 4;
}

std::int64_t bytes_for(int width, int height)
{
    return std::int64_t { pitch_for(width) } * height;
}

// The sides are checked first, so that the size is computed only from positive numbers of limited
// range.
bool fits_memory(int width, int height)
{
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE)
        return false;
    return bytes_for(width, height) <= std::min(MAX_SURFACE_BYTES, MAX_TOTAL_BYTES - total_bytes);
}

// Holds a reference only, so the surface must outlive the context that owns this canvas.
class SurfaceCanvas final : public Canvas {
public:
    explicit SurfaceCanvas(HalSurface& surface)
        : surface(surface)
    {
    }

    RECT bounds() const override { return { 0, 0, surface.width(), surface.height() }; }

    void read(const RECT& area, Pixel* pixels, std::ptrdiff_t stride) override
    {
        for (int y = 0; y < height_of(area); ++y)
            std::copy_n(surface.row(area.top + y) + area.left, width_of(area), pixels + y * stride);
    }

    void write(const RECT& area, const Pixel* pixels, std::ptrdiff_t stride) override
    {
        for (int y = 0; y < height_of(area); ++y)
            std::copy_n(pixels + y * stride, width_of(area), surface.row(area.top + y) + area.left);
    }

private:
    HalSurface& surface;
};

class MemorySurface final : public HalSurface {
public:
    MemorySurface(int width, int height)
        : HalSurface(width, height)
    {
    }
};

// A surface that can be drawn on through an HDC. It owns that context, and callers only borrow the
// handle.
class BitmapSurface final : public HalSurface {
public:
    BitmapSurface(int width, int height)
        : HalSurface(width, height)
        , context(open_device_context(std::make_unique<SurfaceCanvas>(*this)))
    {
        // Lets drawing calls work on the pixels in place instead of copying them out and back
        // through the canvas.
        find_device_context(context)->surface = this;
    }

    // Runs before the base class frees the pixels, so the context never refers to a surface that
    // is gone.
    ~BitmapSurface() override { close_device_context(context); }

    HDC device_context() const override { return context; }

private:
    HDC context;
};

}

// The pixels start as zero, which is black. They are counted after the allocation: if that throws,
// the destructor does not run and nothing would take the bytes off again.
HalSurface::HalSurface(int width, int height)
    : width_(width)
    , height_(height)
    , pitch_(pitch_for(width))
    , pixels(std::make_unique<Pixel[]>(bytes_for(width, height) / sizeof(Pixel)))
{
    total_bytes += bytes_for(width_, height_);
}

HalSurface::~HalSurface()
{
    total_bytes -= bytes_for(width_, height_);
}

// The answer for memory surfaces, which have no context; BitmapSurface overrides it.
HDC HalSurface::device_context() const
{
    return nullptr;
}

std::unique_ptr<HalSurface> create_memory_surface(int width, int height)
{
    return fits_memory(width, height) ? std::make_unique<MemorySurface>(width, height) : nullptr;
}

// Null when the size is out of range or the memory limits leave no room.
std::unique_ptr<HalSurface> create_bitmap_surface(int width, int height)
{
    return fits_memory(width, height) ? std::make_unique<BitmapSurface>(width, height) : nullptr;
}

#include "keyboard/lens.h"

#include "graphics/row_drivers.h"

#include <cmath>

namespace tarvesk {

namespace {

// How quickly the magnification falls off towards the rim. Below one half, the corners stay inside the
// source.
constexpr double FALL_OFF = 4.0 / 9.0;

// A sample's position on one axis.
struct Sample {
    int pixel;
    Fraction fraction;
};

// The pixel always has a neighbour after it, whatever the position.
Sample sample_at(double position, int length)
{
    const int pixel = std::clamp(truncate_to_int(position), 0, length - 2);
    const int fraction = std::clamp(truncate_to_int((position - pixel) * FRACTION_ONE), 0, FRACTION_ONE - 1);
    return { pixel, static_cast<Fraction>(fraction) };
}

// The four source pixels around a sample.
struct Block {
    Pixel top_left;
    Pixel top_right;
    Pixel bottom_left;
    Pixel bottom_right;

    Pixel blend(Fraction fx, Fraction fy) const
    {
        return bilinear_565(top_left, bottom_left, top_right, bottom_right, fx, fy);
    }
};

}

void Lens::build_lens_tables(IntPair size, double radius)
{
    if (size == size_ && radius == radius_)
        return;
    size_ = {};
    lens_sources.clear();
    lens_fractions = {};
    if (size.x < 2 || size.y < 2)
        return;

    const double cx = size.x * 0.5;
    const double cy = size.y * 0.5;
    const double reach = std::max(cx, cy);
    const double base = reach * reach + radius * radius;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const double dx = x - cx;
            const double dy = y - cy;
            const double k = radius / std::sqrt(base - FALL_OFF * (dx * dx + dy * dy));
            const Sample column = sample_at(cx + k * dx, size.x);
            const Sample row = sample_at(cy + k * dy, size.y);
            lens_sources.push_back(row.pixel * size.x + column.pixel);
            lens_fractions.x.push_back(column.fraction);
            lens_fractions.y.push_back(row.fraction);
        }
    }
    size_ = size;
    radius_ = radius;
}

bool Lens::fits(const HalSurface* surface) const
{
    return surface && size_of(surface) == size_;
}

// A surface of even width has no gaps between its rows, so one index reaches all of its pixels.
template<typename Sampler>
void Lens::resample(const HalSurface& source, HalSurface& destination, Sampler sample) const
{
    const int width = size_.x;
    for (int y = 0, i = 0; y < size_.y - 1; ++y) {
        for (int x = 0; x < width; ++x, ++i) {
            const Pixel* corner = source.row(0) + lens_sources[i];
            const Block block = { corner[0], corner[1], corner[width], corner[width + 1] };
            destination.row(y)[x] = sample(block, lens_fractions.x[i], lens_fractions.y[i], x, y);
        }
    }
}

void Lens::apply_lens(const HalSurface* source, HalSurface* destination) const
{
    if (!fits(source) || !fits(destination))
        return;
    resample(*source, *destination,
        [](const Block& block, Fraction fx, Fraction fy, int, int) { return block.blend(fx, fy); });
}

void Lens::apply_glass_lens(const HalSurface* source, HalSurface* destination, const HalSurface* behind) const
{
    if (!fits(source) || !fits(destination) || !fits(behind))
        return;
    resample(*source, *destination, [&](const Block& block, Fraction fx, Fraction fy, int x, int y) {
        const int right = std::min(x + 1, size_.x - 1);
        const auto over = [](Pixel pixel, Pixel other) { return pixel == COLOR_KEY ? other : pixel; };
        if (block.top_left == COLOR_KEY && block.top_right == COLOR_KEY && block.bottom_left == COLOR_KEY
            && block.bottom_right == COLOR_KEY)
            return behind->row(y)[x];
        return Block {
            over(block.top_left, behind->row(y)[x]),
            over(block.top_right, behind->row(y)[right]),
            over(block.bottom_left, behind->row(y + 1)[x]),
            over(block.bottom_right, behind->row(y + 1)[right]),
        }
            .blend(fx, fy);
    });
}

}

#include "keyboard/lens.h"

#include "graphics/row_drivers.h"
#include "graphics/row_loop.h"

#include <cmath>
#include <cstring>

namespace tarvesk {

namespace {

// How quickly the magnification falls off towards the rim. Below a half, every sample lies in the source.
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

// Two pixels side by side, which one load fetches.
struct PixelPair {
    Pixel left;
    Pixel right;
};

// The samples of one row of the lens: the four source pixels around each, and where between them it lies.
struct RowSamples {
    const PixelPair* top;
    const PixelPair* bottom;
    const Fraction* fx;
    const Fraction* fy;
};

ROW_LOOP void blend_row(Pixel* __restrict row, int width, RowSamples samples)
{
    for (int x = 0; x < width; ++x) {
        row[x] = bilinear_565(samples.top[x].left, samples.bottom[x].left, samples.top[x].right,
            samples.bottom[x].right, samples.fx[x], samples.fy[x]);
    }
}

// `behind` and `below` are two rows of what lies behind the glass, each with one pixel more than the lens.
ROW_LOOP void blend_glass_row(
    Pixel* __restrict row, int width, RowSamples samples, const Pixel* behind, const Pixel* below)
{
    const auto over = [](Pixel pixel, Pixel other) { return pixel == COLOR_KEY ? other : pixel; };
    for (int x = 0; x < width; ++x) {
        const Pixel top_left = samples.top[x].left;
        const Pixel top_right = samples.top[x].right;
        const Pixel bottom_left = samples.bottom[x].left;
        const Pixel bottom_right = samples.bottom[x].right;
        const Pixel blend = bilinear_565(over(top_left, behind[x]), over(bottom_left, below[x]),
            over(top_right, behind[x + 1]), over(bottom_right, below[x + 1]), samples.fx[x], samples.fy[x]);
        const Pixel opaque = (top_left ^ COLOR_KEY) | (top_right ^ COLOR_KEY) | (bottom_left ^ COLOR_KEY)
            | (bottom_right ^ COLOR_KEY);
        row[x] = opaque ? blend : behind[x];
    }
}

// A row with its last pixel once more, so that every pixel has a right neighbour.
void copy_padded(std::vector<Pixel>& padded, const HalSurface& surface, int y)
{
    padded.assign(surface.row(y), surface.row(y) + surface.width());
    padded.push_back(padded.back());
}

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

// The scattered reads have a loop of their own, which leaves the arithmetic one that can be vectorised.
template<typename BlendRow>
void Lens::for_each_row(const HalSurface& source, BlendRow blend) const
{
    const int width = size_.x;
    std::vector<PixelPair> top(width);
    std::vector<PixelPair> bottom(width);
    // A surface of even width has no gaps between its rows, so one index reaches all of its pixels.
    const Pixel* upper = source.row(0);
    const Pixel* lower = source.row(1);
    for (int y = 0, start = 0; y < size_.y - 1; ++y, start += width) {
        const std::int32_t* corners = &lens_sources[start];
        for (int x = 0; x < width; ++x) {
            const std::int32_t corner = corners[x];
            std::memcpy(&top[x], upper + corner, sizeof(PixelPair));
            std::memcpy(&bottom[x], lower + corner, sizeof(PixelPair));
        }
        blend(
            y, RowSamples { top.data(), bottom.data(), &lens_fractions.x[start], &lens_fractions.y[start] });
    }
}

void Lens::apply_lens(const HalSurface* source, HalSurface* destination) const
{
    if (!fits(source) || !fits(destination))
        return;
    for_each_row(
        *source, [&](int y, RowSamples samples) { blend_row(destination->row(y), size_.x, samples); });
}

void Lens::apply_glass_lens(const HalSurface* source, HalSurface* destination, const HalSurface* behind) const
{
    if (!fits(source) || !fits(destination) || !fits(behind))
        return;
    std::vector<Pixel> upper;
    std::vector<Pixel> lower;
    copy_padded(lower, *behind, 0);
    for_each_row(*source, [&](int y, RowSamples samples) {
        upper.swap(lower);
        copy_padded(lower, *behind, y + 1);
        blend_glass_row(destination->row(y), size_.x, samples, upper.data(), lower.data());
    });
}

}

// The lens's arithmetic, written for the eye instead of for speed.
#pragma once

#include "core/int_pair.h"
#include "graphics/pixel.h"

#include <array>
#include <cmath>
#include <functional>

namespace tarvesk::test::reference {

using Picture = std::function<Pixel(IntPair)>;

// Works on 5-6-5 pixels, with fx and fy as weights out of 256. Each channel is widened to 8 bits
// first and cut back at the end: 31 and 0 side by side at fx 128 and fy 0 become 248 and 0, then
// 124, then 15.
inline Pixel bilinear(Pixel top_left, Pixel bottom_left, Pixel top_right, Pixel bottom_right, int fx, int fy)
{
    const auto blend = [=](int shift, int bits) {
        const auto channel = [=](Pixel pixel) { return (pixel >> shift) % (1 << bits) << (8 - bits); };
        const int top = (channel(top_left) * (256 - fx) + channel(top_right) * fx) / 256;
        const int bottom = (channel(bottom_left) * (256 - fx) + channel(bottom_right) * fx) / 256;
        return (top * (256 - fy) + bottom * fy) / 256 >> (8 - bits) << shift;
    };
    return static_cast<Pixel>(blend(11, 5) | blend(5, 6) | blend(0, 5));
}

// With something `behind` it, it is the glass lens.
inline Pixel lens_pixel(
    IntPair at, IntPair size, double radius, const Picture& source, const Picture& behind = {})
{
    const double cx = size.x * 0.5;
    const double cy = size.y * 0.5;
    const double r = std::max(cx, cy);
    const double dx = at.x - cx;
    const double dy = at.y - cy;
    // While k lies between 0 and 1 the sample is pulled towards the centre, which enlarges. For
    // size 90 by 90 and radius 50 it is 50 / sqrt(4525), about 0.74, at the centre and about 0.83
    // half-way along an edge.
    const double k = radius / std::sqrt(r * r + radius * radius - 0.4444444444444444 * (dx * dx + dy * dy));
    const double px = cx + k * dx;
    const double py = cy + k * dy;
    const IntPair corner = { static_cast<int>(px), static_cast<int>(py) };

    int transparent = 0;
    const auto take = [&](IntPair step) {
        const Pixel pixel = source(corner + step);
        if (!behind || pixel != COLOR_KEY)
            return pixel;
        ++transparent;
        return behind(pair_min(at + step, size - IntPair { 1, 1 }));
    };
    const Pixel blend = bilinear(take({ 0, 0 }), take({ 0, 1 }), take({ 1, 0 }), take({ 1, 1 }),
        static_cast<int>((px - corner.x) * 256.0), static_cast<int>((py - corner.y) * 256.0));
    // With all four samples transparent the pixel behind is taken unblended, since mixing its
    // neighbours would blur the background.
    return transparent == 4 ? behind(at) : blend;
}

}

// A magnifying glass: resamples an image so that its centre is enlarged most and its rim least.
//
// The geometry costs a square root for each pixel and is worked out once, into tables. A frame then costs
// one look-up and one interpolation for each pixel.
#pragma once

#include "core/int_pair.h"
#include "keyboard/bilinear.h"
#include "platform/display_kit.h"

#include <vector>

namespace tarvesk {

class Lens {
public:
    // Does nothing when the tables are those of this size and radius already. The sides are even. The smaller
    // the radius, the stronger the lens.
    void build_lens_tables(IntPair size, double radius);

    // Both leave the destination's last row as it is. They do nothing with a surface of another size.
    void apply_lens(const HalSurface* source, HalSurface* destination) const;

    // Where the source is transparent, what lies behind the glass shows through, unmagnified.
    void apply_glass_lens(const HalSurface* source, HalSurface* destination, const HalSurface* behind) const;

private:
    bool fits(const HalSurface* surface) const;

    template<typename BlendRow>
    void for_each_row(const HalSurface& source, BlendRow blend) const;

    IntPair size_;
    double radius_ = 0.0;

    // For each pixel, row by row: the top-left one of the four source pixels around its sample, and where
    // between them the sample lies.
    std::vector<std::int32_t> lens_sources;
    struct {
        std::vector<Fraction> x;
        std::vector<Fraction> y;
    } lens_fractions;
};

}

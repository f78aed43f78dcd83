// The pixel operators with which the magnifier is put together.
//
// A lens is cut to its shape in two passes: BorderMaskOp marks the pixels of the canvas that lie outside the
// glass, and one of the "unmarked" operators then brings the lens's image into the others.
#pragma once

#include "graphics/row_op.h"

namespace tarvesk {

// Each channel is rounded down before the sum, so that none spills into the next.
constexpr Pixel average_of(Pixel a, Pixel b)
{
    return half_of(a) + half_of(b);
}

// The source is the picture of the border. Where it is transparent lies the outside, its marked pixels are
// the rim, which tints the canvas, and the rest is the glass, whose colour does not matter.
struct BorderMaskOp final : RowOp<BorderMaskOp> {
    static Pixel combine(Pixel source, Pixel destination)
    {
        const Pixel outside = destination | MARK_BIT;
        const Pixel rim = average_of(source, destination) | MARK_BIT;
        const Pixel glass = destination & ~MARK_BIT;
        const Pixel inside = is_marked(source) ? rim : glass;
        return source == COLOR_KEY ? outside : inside;
    }
};

struct UnmarkedCopyOp final : RowOp<UnmarkedCopyOp> {
    static Pixel combine(Pixel source, Pixel destination)
    {
        return is_marked(destination) ? destination : source;
    }
};

struct UnmarkedBlendOp final : RowOp<UnmarkedBlendOp> {
    static Pixel combine(Pixel source, Pixel destination)
    {
        return is_marked(destination) ? destination : average_of(destination, source);
    }
};

// Fills the transparent pixels of the destination.
struct KeyFillOp final : RowOp<KeyFillOp> {
    static Pixel combine(Pixel source, Pixel destination)
    {
        return destination == COLOR_KEY ? source : destination;
    }
};

struct HalfBlendOp final : RowOp<HalfBlendOp> {
    static Pixel combine(Pixel source, Pixel destination) { return average_of(destination, source); }
};

}

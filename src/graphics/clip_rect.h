// The rectangle to which drawing is confined.
#pragma once

#include "core/int_pair.h"

namespace tarvesk {

// `max` lies just outside the rectangle.
struct ClipRect {
    IntPair min;
    IntPair max;

    // Takes any numbers: an edge beyond the range of int stops there.
    static ClipRect at(IntPair origin, IntPair size);

    bool is_empty() const { return max.x <= min.x || max.y <= min.y; }

    // Where the two do not overlap, the answer has `max` equal to `min`.
    ClipRect intersected(const ClipRect& other) const;

    bool operator==(const ClipRect&) const = default;
};

}

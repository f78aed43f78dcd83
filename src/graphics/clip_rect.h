// The rectangle to which drawing is confined.
#pragma once

#include "core/int_pair.h"

namespace tarvesk {

// The sum of two points from anywhere: a coordinate beyond the range of int stops there.
IntPair saturated_sum(IntPair a, IntPair b);

// `max` lies just outside the rectangle.
struct ClipRect {
    IntPair min;
    IntPair max;

    static ClipRect at(IntPair origin, IntPair size) { return { origin, saturated_sum(origin, size) }; }

    IntPair size() const { return max - min; }
    bool is_empty() const { return max.x <= min.x || max.y <= min.y; }

    // Where the two do not overlap, the answer has `max` equal to `min`.
    ClipRect intersected(const ClipRect& other) const;

    bool operator==(const ClipRect&) const = default;
};

}

// The interface through which source pixels reach a surface: one virtual call a row, never one a pixel.
// Operators are made from it with the template in row_op.h.
#pragma once

#include "graphics/pixel.h"

#include <memory>

namespace tarvesk {

// The four row operations differ only in which source pixel belongs to the destination pixel dst[k].
class SpanOp {
public:
    virtual ~SpanOp() = default;

    // src[k]. `row` counts from the first row drawn.
    virtual void span(Pixel* dst, Pixel* end, const Pixel* src, int row) const = 0;

    // src_row[(x_fixed + k * x_step) >> FIXED_SHIFT]. `src_y` is the index of the source row.
    virtual void scaled(
        Pixel* dst, Pixel* end, const Pixel* src_row, int x_fixed, int x_step, int src_y) const = 0;

    // src_row[(start + k) >> shift]. The shift is 0, or 1 to double the pixels for a dense screen.
    virtual void shifted(Pixel* dst, const Pixel* src_row, int start, int count, int shift) const = 0;

    // As `shifted`, but the index jumps back to `wrap_start` whenever it reaches `wrap_end`. It starts
    // between the two.
    virtual void wrapped(Pixel* dst, const Pixel* src_row, int start, int count, int shift, int wrap_start,
        int wrap_end) const = 0;

    virtual std::unique_ptr<SpanOp> clone() const = 0;

    // When the old destination plays no part, a row that repeats can be copied instead of worked out again.
    virtual bool ignores_destination() const { return false; }
};

}

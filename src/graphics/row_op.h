// Makes a span operator from its per-pixel function:
//
//     struct DarkenOp final : RowOp<DarkenOp> {
//         static Pixel combine(Pixel source, Pixel destination) { return source & destination; }
//     };
//
// The loops are written so that the compiler can vectorise them around a `combine` without side effects.
#pragma once

#include "graphics/span_op.h"

#include <algorithm>

namespace tarvesk {

template<typename Op>
class RowOp : public SpanOp {
public:
    void span(Pixel* dst, Pixel* end, const Pixel* src, int) const override
    {
        for (; dst != end; ++dst, ++src)
            apply(*src, *dst);
    }

    void scaled(Pixel* dst, Pixel* end, const Pixel* src_row, int x_fixed, int x_step, int) const override
    {
        for (; dst != end; ++dst, x_fixed += x_step)
            apply(src_row[x_fixed >> FIXED_SHIFT], *dst);
    }

    void shifted(Pixel* dst, const Pixel* src_row, int start, int count, int shift) const override
    {
        for (int k = 0; k < count; ++k)
            apply(src_row[(start + k) >> shift], dst[k]);
    }

    void wrapped(Pixel* dst, const Pixel* src_row, int start, int count, int shift, int wrap_start,
        int wrap_end) const override
    {
        for (int k = 0; k < count; ++k) {
            apply(src_row[start >> shift], dst[k]);
            start = start + 1 == wrap_end ? wrap_start : start + 1;
        }
    }

    std::unique_ptr<SpanOp> clone() const override { return std::make_unique<Op>(self()); }

private:
    const Op& self() const { return static_cast<const Op&>(*this); }
    void apply(Pixel source, Pixel& destination) const { destination = self().combine(source, destination); }
};

}

// Makes a span operator from its per-pixel function:
//
//     struct DarkenOp final : RowOp<DarkenOp> {
//         static Pixel combine(Pixel source, Pixel destination) { return source & destination; }
//     };
//
// The loops are written so that the compiler can vectorise them around a `combine` without side effects.
#pragma once

#include "graphics/row_loop.h"
#include "graphics/span_op.h"

#include <algorithm>

namespace tarvesk {

template<typename Op>
class RowOp : public SpanOp {
public:
    void span(Pixel* dst, Pixel* end, const Pixel* src, int) const override { plain(dst, end, src); }

    void scaled(Pixel* dst, Pixel* end, const Pixel* src_row, int x_fixed, int x_step, int) const override
    {
#pragma GCC unroll 4
        for (; dst != end; ++dst, x_fixed += x_step)
            apply(src_row[x_fixed >> FIXED_SHIFT], *dst);
    }

    void shifted(Pixel* dst, const Pixel* src_row, int start, int count, int shift) const override
    {
        if (shift == 0)
            plain(dst, dst + count, src_row + start);
        else
            doubled(dst, src_row, start, count);
    }

    void wrapped(Pixel* dst, const Pixel* src_row, int start, int count, int shift, int wrap_start,
        int wrap_end) const override
    {
        // Within a tile that shows one source pixel, every index reads that pixel.
        const bool starts_in_tile = wrap_start <= start && start < wrap_end;
        if (starts_in_tile && wrap_start >> shift == (wrap_end - 1) >> shift) {
            repeated(dst, dst + count, src_row[wrap_start >> shift]);
            return;
        }
        // An index that is already past the end of the tile never meets it, and runs on.
        for (; count > 0; start = wrap_start) {
            const int run = start < wrap_end ? std::min(count, wrap_end - start) : count;
            RowOp::shifted(dst, src_row, start, run, shift);
            dst += run;
            count -= run;
        }
    }

    std::unique_ptr<SpanOp> clone() const override
    {
        return std::make_unique<Op>(self());
    }

private:
    const Op& self() const
    {
        return static_cast<const Op&>(*this);
    }
    void apply(Pixel source, Pixel& destination) const
    {
        destination = self().combine(source, destination);
    }

    ROW_LOOP void plain(Pixel* dst, Pixel* end, const Pixel* src) const
    {
#pragma GCC unroll 4
        for (; dst != end; ++dst, ++src)
            apply(*src, *dst);
    }

    ROW_LOOP void doubled(Pixel* dst, const Pixel* src_row, int start, int count) const
    {
        const Pixel* src = src_row + start / 2;
        if (start % 2 != 0 && count > 0) {
            apply(*src++, *dst++);
            --count;
        }
        for (const Pixel* end = src + count / 2; src != end; ++src, dst += 2) {
            const Pixel source = *src;
            apply(source, dst[0]);
            apply(source, dst[1]);
        }
        if (count % 2 != 0)
            apply(*src, *dst);
    }

    ROW_LOOP void repeated(Pixel* dst, Pixel* end, Pixel source) const
    {
        for (; dst != end; ++dst)
            apply(source, *dst);
    }
};

}

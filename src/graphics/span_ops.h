// The span operators of the framework.
#pragma once

#include "graphics/row_op.h"

namespace tarvesk {

struct CopyOp final : RowOp<CopyOp> {
    static Pixel combine(Pixel source, Pixel) { return source; }
    bool ignores_destination() const override { return true; }
};

struct KeyedCopyOp final : RowOp<KeyedCopyOp> {
    static Pixel combine(Pixel source, Pixel destination)
    {
        return source == COLOR_KEY ? destination : source;
    }
};

// Lets some quarters of the destination shine through the source's unmarked pixels. The sum does not
// saturate: the artwork is expected to be dark enough.
template<int QUARTERS>
struct KeyedAddOp final : RowOp<KeyedAddOp<QUARTERS>> {
    static Pixel combine(Pixel source, Pixel destination)
    {
        const Pixel share =
            (QUARTERS & 2 ? half_of(destination) : 0) + (QUARTERS & 1 ? quarter_of(destination) : 0);
        const Pixel sum = source + (is_marked(source) ? 0 : share);
        return source == COLOR_KEY ? destination : sum;
    }
};

using KeyedAddQuarterOp = KeyedAddOp<1>;
using KeyedAddHalfOp = KeyedAddOp<2>;
using KeyedAddThreeQuartersOp = KeyedAddOp<3>;

struct MarkedCopyOp final : RowOp<MarkedCopyOp> {
    static Pixel combine(Pixel source, Pixel destination) { return is_marked(source) ? source : destination; }
};

struct MarkChangedOp final : RowOp<MarkChangedOp> {
    static Pixel combine(Pixel source, Pixel destination)
    {
        return source == destination ? source : source | MARK_BIT;
    }
};

// A factor for each channel, from 0 to 256 for "unchanged".
struct Tint {
    int red;
    int green;
    int blue;

    Pixel of(Pixel pixel) const
    {
        return static_cast<Pixel>(((pixel >> 11) * red >> 8) << 11
            | ((pixel >> 5 & 0x3F) * green >> 8 & 0x3F) << 5 | (pixel & 0x1F) * blue >> 8);
    }
};

class TintOp final : public RowOp<TintOp> {
public:
    TintOp(int red, int green, int blue)
        : tint { red, green, blue }
    {
    }

    Pixel combine(Pixel source, Pixel) const { return tint.of(source); }

private:
    Tint tint;
};

class TintOrOp final : public RowOp<TintOrOp> {
public:
    TintOrOp(int red, int green, int blue)
        : tint { red, green, blue }
    {
    }

    Pixel combine(Pixel source, Pixel destination) const { return destination | tint.of(source); }

private:
    Tint tint;
};

// A keyed copy through which the destination shines in steps of a quarter: not at all below an alpha of
// 64, by three quarters from 192. From 256 on only the marked pixels are left of the source.
class TranslucentOp final : public SpanOp {
public:
    explicit TranslucentOp(int alpha);

    void span(Pixel* dst, Pixel* end, const Pixel* src, int row) const override;
    void scaled(
        Pixel* dst, Pixel* end, const Pixel* src_row, int x_fixed, int x_step, int src_y) const override;
    void shifted(Pixel* dst, const Pixel* src_row, int start, int count, int shift) const override;
    void wrapped(Pixel* dst, const Pixel* src_row, int start, int count, int shift, int wrap_start,
        int wrap_end) const override;
    std::unique_ptr<SpanOp> clone() const override;

private:
    const SpanOp* chosen;
};

}

/*
 * Turns an alpha into one of five shared operators when a TranslucentOp is made, which then
 * forwards its row calls to it. It leaves ignores_destination() at false, since even the opaque
 * step keeps the destination under the colour key.
 */
#include "graphics/span_ops.h"

#include <array>

namespace tarvesk {

namespace {

constexpr int ALPHA_PER_STEP = 64;

const SpanOp& op_for_alpha(int alpha)
{
    // Static, because each TranslucentOp and its clones keep a bare pointer to one of these.
    static const KeyedCopyOp opaque;
    static const KeyedAddQuarterOp quarter;
    static const KeyedAddHalfOp half;
    static const KeyedAddThreeQuartersOp three_quarters;
    static const MarkedCopyOp marked_only;
    const std::array<const SpanOp*, 5> steps = { &opaque, &quarter, &half, &three_quarters, &marked_only };
    // An alpha of 100 gives 100 / 64 = 1, the quarter step. The clamp sends negative values to the
    // opaque step and 320 or more to the marked one.
    return *steps[std::clamp<int>(alpha / ALPHA_PER_STEP, 0, steps.size() - 1)];
}

}

TranslucentOp::TranslucentOp(int alpha)
    : chosen(&op_for_alpha(alpha))
{
}

void TranslucentOp::span(Pixel* dst, Pixel* end, const Pixel* src, int row) const
{
    chosen->span(dst, end, src, row);
}

void TranslucentOp::scaled(
    Pixel* dst, Pixel* end, const Pixel* src_row, int x_fixed, int x_step, int src_y) const
{
    chosen->scaled(dst, end, src_row, x_fixed, x_step, src_y);
}

void TranslucentOp::shifted(Pixel* dst, const Pixel* src_row, int start, int count, int shift) const
{
    chosen->shifted(dst, src_row, start, count, shift);
}

void TranslucentOp::wrapped(
    Pixel* dst, const Pixel* src_row, int start, int count, int shift, int wrap_start, int wrap_end) const
{
    chosen->wrapped(dst, src_row, start, count, shift, wrap_start, wrap_end);
}

std::unique_ptr<SpanOp> TranslucentOp::clone() const
{
    return std::make_unique<TranslucentOp>(*this);
}

}

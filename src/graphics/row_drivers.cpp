/*
 * Cuts the target rectangle to the clip and the surface once, then hands each remaining row to the
 * operator. The copying loops first refuse a source rectangle that is not wholly inside its
 * surface, and move their starting point in the source by whatever was cut off. Stretching walks
 * through the source in fixed point, and stretched_source_point repeats that arithmetic in 64 bits
 * for points that may lie anywhere.
 */
#include "graphics/row_drivers.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tarvesk {

namespace {

bool lies_inside(const HalSurface* source, IntPair pos, IntPair size)
{
    const ClipRect rect = ClipRect::at(pos, size);
    // A null source has empty bounds, so no rectangle passes for it.
    return !rect.is_empty() && rect.intersected(bounds_of(source)) == rect;
}

// How far the source moves for each pixel of the target, in fixed point. An empty target moves it as far as
// one pixel would.
IntPair stretch_step(IntPair size, IntPair source_size)
{
    // Rounding down keeps the last pixel inside the source. Stretching 3 pixels onto 7 gives a
    // step of 3072 / 7 = 438, and the seventh pixel reads index 6 * 438 >> 10 = 2.
    return { source_size.x * FIXED_ONE / std::max(size.x, 1),
        source_size.y * FIXED_ONE / std::max(size.y, 1) };
}

}

IntPair size_of(const HalSurface* surface)
{
    return surface ? IntPair { surface->width(), surface->height() } : IntPair {};
}

ClipRect bounds_of(const HalSurface* surface)
{
    return { {}, size_of(surface) };
}

ClipRect visible_part(const HalSurface* target, IntPair pos, IntPair size, const ClipRect& clip)
{
    return ClipRect::at(pos, size).intersected(clip).intersected(bounds_of(target));
}

void fill_with_op(HalSurface* surface, IntPair pos, IntPair size, const ClipRect& clip, const FillOp& op)
{
    const ClipRect area = visible_part(surface, pos, size, clip);
    for (int y = area.min.y; y < area.max.y; ++y)
        op.fill(surface->row(y) + area.min.x, surface->row(y) + area.max.x);
}

void blit_with_op(HalSurface* target, IntPair pos, IntPair size, const HalSurface* source, IntPair source_pos,
    const ClipRect& clip, const SpanOp& op)
{
    const ClipRect area = visible_part(target, pos, size, clip);
    if (area.is_empty() || !lies_inside(source, source_pos, size))
        return;

    // With pos.x at 10 and a visible part from 14, reading starts 4 pixels into the source
    // rectangle.
    const IntPair from = source_pos + (area.min - pos);
    for (int row = 0; row < area.size().y; ++row) {
        Pixel* line = target->row(area.min.y + row);
        op.span(line + area.min.x, line + area.max.x, source->row(from.y + row) + from.x, row);
    }
}

void stretch_blit_with_op(HalSurface* target, IntPair pos, IntPair size, const HalSurface* source,
    IntPair source_pos, IntPair source_size, const ClipRect& clip, const SpanOp& op)
{
    const ClipRect area = visible_part(target, pos, size, clip);
    if (area.is_empty() || !lies_inside(source, source_pos, source_size))
        return;

    const IntPair step = stretch_step(size, source_size);
    const IntPair cut = area.min - pos;
    // Starting from the cut makes a partly clipped stretch pick the same source pixels as a whole
    // one.
    const int x_fixed = source_pos.x * FIXED_ONE + cut.x * step.x;
    int y_fixed = source_pos.y * FIXED_ONE + cut.y * step.y;
    const bool may_repeat_rows = op.ignores_destination();
    // No source row has this index, so the first row is never taken for a repeat.
    int previous_source_y = -1;
    for (int y = area.min.y; y < area.max.y; ++y, y_fixed += step.y) {
        const int source_y = y_fixed >> FIXED_SHIFT;
        Pixel* begin = target->row(y) + area.min.x;
        // The row above was finished in the previous pass. Copying it is right only for an
        // operator that ignores what the target held, as the two rows may have had different
        // backgrounds.
        if (may_repeat_rows && source_y == previous_source_y)
            std::copy_n(target->row(y - 1) + area.min.x, area.size().x, begin);
        else
            op.scaled(begin, begin + area.size().x, source->row(source_y), x_fixed, step.x, source_y);
        previous_source_y = source_y;
    }
}

IntPair stretched_source_point(
    IntPair pos, IntPair size, IntPair source_pos, IntPair source_size, IntPair target_point)
{
    const IntPair step = stretch_step(size, source_size);
    const auto source = [&](Axis axis) {
        // The shift rounds down for points before the rectangle, too: half a source pixel ahead of
        // 0 is -512, and -512 >> 10 is -1, where a division would give 0.
        const std::int64_t fixed = std::int64_t { source_pos[axis] } * FIXED_ONE
            + (std::int64_t { target_point[axis] } - pos[axis]) * step[axis];
        using Limits = std::numeric_limits<int>;
        return static_cast<int>(std::clamp<std::int64_t>(fixed >> FIXED_SHIFT, Limits::min(), Limits::max()));
    };
    return { source(Axis::X), source(Axis::Y) };
}

}

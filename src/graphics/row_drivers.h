// The loops that clip a rectangle and hand its rows to a pixel operator. They take any coordinates, stay
// inside both surfaces whatever the clip says, and do nothing when either surface is null.
#pragma once

#include "graphics/clip_rect.h"
#include "graphics/fill_ops.h"
#include "graphics/span_op.h"
#include "platform/display_kit.h"

namespace tarvesk {

// (0, 0) for a null surface.
IntPair size_of(const HalSurface* surface);

// The clip that takes in a whole surface.
ClipRect bounds_of(const HalSurface* surface);

// What of the rectangle (pos, size) is inside both the clip and the surface. Unless that is empty, its
// distance from `pos` is less than `size`, so it can be computed with.
ClipRect visible_part(const HalSurface* target, IntPair pos, IntPair size, const ClipRect& clip);

void fill_with_op(HalSurface* surface, IntPair pos, IntPair size, const ClipRect& clip, const FillOp& op);

// A source rectangle that leaves the source is not cut to fit: nothing is drawn.
void blit_with_op(HalSurface* target, IntPair pos, IntPair size, const HalSurface* source, IntPair source_pos,
    const ClipRect& clip, const SpanOp& op);

// Scales by repeating or dropping pixels. The source rectangle must lie inside the source here, too.
void stretch_blit_with_op(HalSurface* target, IntPair pos, IntPair size, const HalSurface* source,
    IntPair source_pos, IntPair source_size, const ClipRect& clip, const SpanOp& op);

// The point of the source that the stretch of the source's rectangle onto the target's rectangle (pos, size)
// draws at a point of the target. Beyond that rectangle it answers the point that a larger stretch at the
// same scale would draw there, so that anything may be asked.
IntPair stretched_source_point(
    IntPair pos, IntPair size, IntPair source_pos, IntPair source_size, IntPair target_point);

}

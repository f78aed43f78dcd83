/*
 * Pairs a surface with a clip and passes both to the row loops, which cut to the surface again, so
 * a clip given to the constructor may be larger than it.
 */
#include "graphics/surface_region.h"

namespace tarvesk {

SurfaceRegion::SurfaceRegion(HalSurface* surface, IntPair min, IntPair max)
    : clip_ { min, max }
    , surface_(surface)
{
}

void SurfaceRegion::set_clip(IntPair min, IntPair max)
{
    // Without a surface there are no bounds to cut to, and the old clip stays.
    if (surface_)
        clip_ = bounds_of(surface_).intersected({ min, max });
}

void SurfaceRegion::fill(IntPair pos, IntPair size, const FillOp& op)
{
    fill_with_op(surface_, pos, size, clip_, op);
}

SurfaceRegion surface_region_of(HalSurface* surface)
{
    return { surface, {}, size_of(surface) };
}

void fill_rect(SurfaceRegion& region, IntPair pos, IntPair size, Rgba color)
{
    region.fill(pos, size, SolidFillOp(to_pixel(color)));
}

}

#include "graphics/clip_scope.h"

namespace tarvesk {

ClipScope::ClipScope(SurfaceRegion& region, IntPair origin, IntPair size)
    : saved(region.clip())
    , region(region)
{
    ++region.clip_depth_;
    const ClipRect narrowed = saved.intersected(ClipRect::at(origin, size));
    region.set_clip(narrowed.min, narrowed.max);
}

ClipScope::~ClipScope()
{
    region.set_clip(saved.min, saved.max);
    --region.clip_depth_;
}

}

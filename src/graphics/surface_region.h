// What everything is drawn into: a surface with a clip rectangle.
#pragma once

#include "graphics/rgba.h"
#include "graphics/row_drivers.h"

namespace tarvesk {

// Does not own its surface, and draws nothing while it has none.
class SurfaceRegion {
public:
    SurfaceRegion(HalSurface* surface, IntPair min, IntPair max);

    HalSurface* surface() const { return surface_; }
    const ClipRect& clip() const { return clip_; }
    IntPair clip_min() const { return clip_.min; }
    IntPair clip_max() const { return clip_.max; }

    // The number of ClipScopes that are open on this region.
    int clip_depth() const { return clip_depth_; }

    // The clip is cut to the surface.
    void set_clip(IntPair min, IntPair max);

    void fill(IntPair pos, IntPair size, const FillOp& op);

private:
    friend class ClipScope;

    ClipRect clip_;
    int clip_depth_ = 0;
    HalSurface* surface_;
};

// A region over the whole surface, which may be null.
SurfaceRegion surface_region_of(HalSurface* surface);

void fill_rect(SurfaceRegion& region, IntPair pos, IntPair size, Rgba color);

}

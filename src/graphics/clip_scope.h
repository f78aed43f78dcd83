// Narrows the clip of a region to a rectangle for as long as it lives.
#pragma once

#include "graphics/surface_region.h"

namespace tarvesk {

class ClipScope {
public:
    ClipScope(SurfaceRegion& region, IntPair origin, IntPair size);
    ~ClipScope();
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    ClipRect saved;
    SurfaceRegion& region;
};

}

// Narrows the clip of a region to a rectangle for as long as it lives.
#pragma once

#include "core/non_copyable.h"
#include "graphics/surface_region.h"

namespace tarvesk {

class ClipScope : NonCopyable {
public:
    ClipScope(SurfaceRegion& region, IntPair origin, IntPair size);
    ~ClipScope();

private:
    ClipRect saved;
    SurfaceRegion& region;
};

}

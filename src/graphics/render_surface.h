// An off-screen region that owns its pixels.
#pragma once

#include "core/non_copyable.h"
#include "graphics/surface_region.h"

#include <memory>

namespace tarvesk {

class RenderSurface : public SurfaceRegion, NonCopyable {
public:
    RenderSurface();
    explicit RenderSurface(IntPair size);
    ~RenderSurface();

    // Answers false, and keeps the pixels, when it has that size already. A size for which there is no
    // surface to be had leaves it empty. Resizing inside a ClipScope is a fatal error.
    bool recreate(IntPair new_size);

    // Exchanges pixels and clip.
    void swap(RenderSurface& other) noexcept;

    IntPair size() const { return size_of(surface()); }
    bool is_empty() const { return !owned; }

    // Both draw the whole surface.
    void blit(SurfaceRegion& target, IntPair pos, const SpanOp& op) const;
    void stretch_blit(SurfaceRegion& target, IntPair pos, IntPair size, const SpanOp& op) const;

    // The pixels that all render surfaces hold together.
    static int total_pixels();

private:
    std::unique_ptr<HalSurface> owned;
};

}

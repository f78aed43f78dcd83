/*
 * Keeps the owned pixels, the SurfaceRegion base that points at them and a count shared by all
 * render surfaces in step. Resizing and swapping therefore change the base and the owner together,
 * and drawing passes the whole surface to the row loops.
 */
#include "graphics/render_surface.h"

#include "core/log.h"

#include <utility>

namespace tarvesk {

namespace {

int pixels_in_use = 0;

int area_of(IntPair size)
{
    return size.x * size.y;
}

}

RenderSurface::RenderSurface()
    : SurfaceRegion(nullptr, {}, {})
{
}

RenderSurface::RenderSurface(IntPair size)
    : RenderSurface()
{
    recreate(size);
}

RenderSurface::~RenderSurface()
{
    // The owner is destroyed only after this body, so the size can still be read from the surface.
    pixels_in_use -= area_of(size());
}

bool RenderSurface::recreate(IntPair new_size)
{
    if (new_size == size())
        return false;
    if (clip_depth() != 0)
        fatal_error(u"RenderSurface::recreate", u"Clip is in effect, cannot resize");

    // The old pixels go first, so that both never take up memory together.
    pixels_in_use -= area_of(size());
    owned.reset();
    owned = create_memory_surface(new_size.x, new_size.y);
    SurfaceRegion::operator=({ owned.get(), clip_min(), new_size });
    // Counts the size obtained, not the one asked for: without a surface that is (0, 0), which
    // adds nothing.
    pixels_in_use += area_of(size());
    return true;
}

void RenderSurface::swap(RenderSurface& other) noexcept
{
    std::swap<SurfaceRegion>(*this, other);
    // The base's pointer and its owner must change hands together, or one object would draw into
    // pixels that the other frees. The total stays as it is.
    std::swap(owned, other.owned);
}

void RenderSurface::blit(SurfaceRegion& target, IntPair pos, const SpanOp& op) const
{
    blit_with_op(target.surface(), pos, size(), surface(), {}, target.clip(), op);
}

void RenderSurface::stretch_blit(SurfaceRegion& target, IntPair pos, IntPair size, const SpanOp& op) const
{
    stretch_blit_with_op(target.surface(), pos, size, surface(), {}, this->size(), target.clip(), op);
}

int RenderSurface::total_pixels()
{
    return pixels_in_use;
}

}

// The surfaces that windows are painted from, and copying between them. Every surface may be null,
// because the display kit could not create it; nothing is drawn then.
#pragma once

#include "graphics/row_drivers.h"
#include "graphics/span_ops.h"
#include "platform/drawing.h"

namespace tarvesk {

using Surface = std::unique_ptr<HalSurface>;

// Keeps a surface that has the size already, with its pixels.
inline void ensure_surface(Surface& slot, IntPair size)
{
    if (slot && size_of(slot.get()) == size)
        return;
    // The old one makes room first.
    slot.reset();
    slot = create_bitmap_surface(size.x, size.y);
}

inline void copy_rect(const Surface& target, IntPair position, IntPair size, const Surface& source,
    IntPair source_position, const SpanOp& op = CopyOp())
{
    blit_with_op(target.get(), position, size, source.get(), source_position, bounds_of(target.get()), op);
}

// All of the source goes to the target's top-left corner.
inline void copy_surface(const Surface& target, const Surface& source, const SpanOp& op = CopyOp())
{
    copy_rect(target, {}, size_of(source.get()), source, {}, op);
}

// Shows a part of the surface in the window's top-left corner.
inline void present(HDC window, IntPair size, const Surface& source, IntPair source_position = {})
{
    if (!source)
        return;
    BitBlt(window, 0, 0, size.x, size.y, source->device_context(), source_position.x, source_position.y,
        SRCCOPY);
}

}

// Copying and filling rectangles.
#include "drawing/device_context.h"

using namespace platform;

namespace {

// The offset is 64 bits wide because the difference of two int coordinates may not fit in an int.
RECT moved_far(const RECT& rect, std::int64_t dx, std::int64_t dy)
{
    return rect_at(rect.left + dx, rect.top + dy, width_of(rect), height_of(rect));
}

// A bitmap surface on either side spares the copy in between, unless it is on both and may overlap itself.
void transfer(const DeviceContext& target, const RECT& to, const DeviceContext& source, const RECT& from)
{
    // Two contexts of the same surface fail both tests and go through a copy in read_pixels, so
    // overlapping areas cannot overwrite pixels that are still to be read.
    if (source.surface && source.surface != target.surface) {
        const PixelBlock block = source.surface_block(from);
        target.canvas->write(to, block.first, block.stride);
    } else if (target.surface && !source.surface) {
        const PixelBlock block = target.surface_block(to);
        source.canvas->read(from, block.first, block.stride);
    } else {
        target.canvas->write(to, source.read_pixels(from).data(), width_of(from));
    }
}

}

// Succeeds even when clipping leaves nothing to copy; it fails for an unknown context or an
// operation other than SRCCOPY.
BOOL BitBlt(
    HDC target, int x, int y, int width, int height, HDC source, int source_x, int source_y, DWORD operation)
{
    const DeviceContext* target_context = find_device_context(target);
    const DeviceContext* source_context = find_device_context(source);
    if (!target_context || !source_context || operation != SRCCOPY)
        return FALSE;

    const std::int64_t dx = std::int64_t { x } - source_x;
    const std::int64_t dy = std::int64_t { y } - source_y;
    // Clipped first to the source, then to the target. Copying 100 columns from 0 in a source 60
    // wide to 200 in a target 240 wide leaves 0 to 60, then 200 to 240, which moves back to 0 to
    // 40 in the source.
    const RECT readable =
        intersection(rect_at(source_x, source_y, width, height), source_context->canvas->bounds());
    const RECT area = intersection(moved_far(readable, dx, dy), target_context->canvas->bounds());
    if (!is_empty(area))
        transfer(*target_context, area, *source_context, moved_far(area, -dx, -dy));
    return TRUE;
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    // The colour is reduced to RGB565 once, here, so filling needs no conversion.
    return table_of<HBRUSH, Brush>().add(std::make_unique<Brush>(Brush { to_pixel(color) }));
}

int FillRect(HDC context, const RECT* rect, HBRUSH brush)
{
    DeviceContext* target = find_device_context(context);
    const Brush* paint = table_of<HBRUSH, Brush>().find(brush);
    if (!target || !rect || !paint)
        return FALSE;
    // change_pixels has already clipped the rectangle to the canvas, so the whole block is filled.
    target->change_pixels(*rect, [&](const PixelBlock& block) { block.fill(block.area, paint->color); });
    return TRUE;
}

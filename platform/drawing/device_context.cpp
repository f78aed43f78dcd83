/*
 * Keeps the device contexts behind their handles and changes the settings with which they draw. A
 * context is opened around a canvas, found by its handle for each call, and destroyed with its
 * canvas when it is closed. The setters share one helper that swaps in the new value and returns
 * the old one, so that a caller can restore it later.
 */
#include "drawing/device_context.h"

#include "drawing/bitmap.h"
#include "drawing/font.h"

#include <utility>

namespace platform {

namespace {

// Returned by the colour setters when the context is not open.
constexpr COLORREF NO_COLOR = 0xFFFFFFFF;

template<typename Value>
Value exchange_setting(HDC handle, Value DeviceContext::*setting, Value value, Value failure)
{
    DeviceContext* context = find_device_context(handle);
    return context ? std::exchange(context->*setting, value) : failure;
}

// Taking the object out of the table hands over its ownership, so it is destroyed before this
// returns.
template<typename Handle, typename Object>
bool delete_from_table(HGDIOBJ object)
{
    return table_of<Handle, Object>().take(static_cast<Handle>(object)) != nullptr;
}

}

// The number is drawn once and then stays the same, so contexts can hold it as their first font
// and SelectObject can recognise it.
HFONT system_font_handle()
{
    static const auto handle = reinterpret_cast<HFONT>(next_handle_number());
    return handle;
}

PixelBlock DeviceContext::surface_block(const RECT& area) const
{
    // The surface's pitch is in bytes, while a block's stride counts pixels.
    return { area, surface->row(area.top) + area.left, surface->pitch() / int { sizeof(Pixel) } };
}

// The rows are packed without gaps, so the stride of the result is the width of the area.
std::vector<Pixel> DeviceContext::read_pixels(const RECT& area) const
{
    std::vector<Pixel> pixels(static_cast<size_t>(width_of(area)) * height_of(area));
    canvas->read(area, pixels.data(), width_of(area));
    return pixels;
}

DeviceContext* find_device_context(HDC handle)
{
    return table_of<HDC, DeviceContext>().find(handle);
}

HDC open_device_context(std::unique_ptr<Canvas> canvas)
{
    auto context = std::make_unique<DeviceContext>();
    context->canvas = std::move(canvas);
    return table_of<HDC, DeviceContext>().add(std::move(context));
}

bool close_device_context(HDC context)
{
    return table_of<HDC, DeviceContext>().take(context) != nullptr;
}

}

using namespace platform;

// Only fonts can be selected. The system font is tested separately because a search of the table
// would not find it.
HGDIOBJ SelectObject(HDC context, HGDIOBJ font)
{
    const auto handle = static_cast<HFONT>(font);
    if (handle != system_font_handle() && !table_of<HFONT, Font>().find(handle))
        return nullptr;
    return exchange_setting<HFONT>(context, &DeviceContext::font, handle, nullptr);
}

BOOL DeleteObject(HGDIOBJ object)
{
    // The tables are tried in turn until one held the handle. This relies on no two of them giving
    // out the same value.
    return delete_from_table<HFONT, Font>(object) || delete_from_table<HBRUSH, Brush>(object)
        || delete_from_table<HBITMAP, Bitmap>(object);
}

COLORREF SetTextColor(HDC context, COLORREF color)
{
    return exchange_setting(context, &DeviceContext::text_color, color, NO_COLOR);
}

COLORREF SetBkColor(HDC context, COLORREF color)
{
    return exchange_setting(context, &DeviceContext::background_color, color, NO_COLOR);
}

int SetBkMode(HDC context, int mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return exchange_setting(context, &DeviceContext::background_mode, mode, 0);
}

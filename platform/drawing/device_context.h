// What stands behind an HDC: a canvas, and the font and colours with which text is drawn on it.
#pragma once

#include "drawing/canvas.h"
#include "drawing/pixels.h"
#include "platform/display_kit.h"
#include "system/handle_table.h"
#include "system/immortal.h"

#include <vector>

namespace platform {

// The one table of a kind of drawing object. Like all drawing, it belongs to the user-interface thread.
template<typename Handle, typename Object>
HandleTable<Handle, Object>& table_of()
{
    return immortal<HandleTable<Handle, Object>>();
}

struct Brush {
    Pixel color;
};

// The handle by which a context's first font can be selected again. It is in no table.
HFONT system_font_handle();

struct DeviceContext {
    std::unique_ptr<Canvas> canvas;

    // Set when the canvas is that of a bitmap surface, whose pixels can be used where they are.
    HalSurface* surface = nullptr;

    HFONT font = system_font_handle();
    COLORREF text_color = RGB(0, 0, 0);
    COLORREF background_color = RGB(255, 255, 255);
    int background_mode = OPAQUE;

    // Lets `change` work on a PixelBlock with the part of the rectangle that is on the canvas, if any.
    template<typename Change>
    void change_pixels(const RECT& rect, Change change)
    {
        const RECT area = intersection(rect, canvas->bounds());
        if (is_empty(area))
            return;
        if (surface) {
            change(surface_block(area));
            return;
        }
        std::vector<Pixel> pixels = read_pixels(area);
        change(PixelBlock { area, pixels.data(), width_of(area) });
        canvas->write(area, pixels.data(), width_of(area));
    }

    PixelBlock surface_block(const RECT& area) const;
    std::vector<Pixel> read_pixels(const RECT& area) const;
};

// Null for a handle that is not open.
DeviceContext* find_device_context(HDC handle);

}

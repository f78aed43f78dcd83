/*
 * Tracks what each window still has to paint as one invalid rectangle in client coordinates.
 * Invalidation enlarges it, `next_paint` and `UpdateWindow` turn it into WM_PAINT, and
 * `BeginPaint` takes it away and opens a device context that `EndPaint` closes.
 */
#include "windows/painting.h"

#include "platform/system.h"
#include "windows/canvases.h"
#include "windows/desktop.h"

#include <utility>

namespace platform {

namespace {

void invalidate(Window& window, const RECT& area)
{
    // One rectangle has to hold everything: corners 0,0 to 10,10 and 90,90 to 100,100 together
    // make 0,0 to 100,100.
    window.invalid = bounding(window.invalid, intersection(area, client_rect_of(window)));
}

bool needs_paint(const Window& window)
{
    // A hidden window keeps its invalid area and becomes due when it is shown.
    return !is_empty(window.invalid) && is_visible(window);
}

const Window* first_to_paint(const std::vector<Window*>& windows, HWND wanted)
{
    for (const Window* window : windows) {
        if (needs_paint(*window) && (!wanted || window->handle == wanted))
            return window;
        if (const Window* descendant = first_to_paint(window->children, wanted))
            return descendant;
    }
    return nullptr;
}

}

void invalidate_tree(Window& window, const RECT& area)
{
    const RECT rect = screen_rect_of(window);
    // The area is the screen's: for a window at 30,40, the area 50,60 to 70,80 becomes 20,20 to
    // 40,40.
    invalidate(window, moved_by(area, -rect.left, -rect.top));
    for (Window* child : window.children)
        invalidate_tree(*child, area);
}

std::optional<MSG> next_paint(const MessageFilter& filter)
{
    const Window* window =
        filter.accepts(WM_PAINT) ? first_to_paint(desktop().top_levels, filter.window) : nullptr;
    if (!window)
        return std::nullopt;
    return MSG { window->handle, WM_PAINT, 0, 0, GetTickCount() };
}

}

using namespace platform;

BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL)
{
    Window* window = find_window(handle);
    if (!window)
        return FALSE;
    invalidate(*window, rect ? *rect : client_rect_of(*window));
    return TRUE;
}

BOOL UpdateWindow(HWND handle)
{
    Window* root = find_window(handle);
    if (!root)
        return FALSE;
    // Sends directly, without the queue. It goes by handles because a paint handler may destroy
    // windows that are still to come.
    for (HWND each : handles_within({ root })) {
        if (const Window* window = find_window(each); window && needs_paint(*window))
            SendMessage(each, WM_PAINT, 0, 0);
    }
    return TRUE;
}

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint)
{
    Window* window = find_window(handle);
    if (!window || !paint)
        return nullptr;
    // Cleared before painting starts, so whatever is invalidated meanwhile leads to another
    // WM_PAINT. Clipped again because the window may have shrunk since.
    paint->rcPaint = intersection(std::exchange(window->invalid, {}), client_rect_of(*window));
    paint->hdc = GetDC(handle);
    return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint)
{
    return paint && ReleaseDC(window, paint->hdc);
}

HDC GetDC(HWND window)
{
    if (!window)
        return open_device_context(make_screen_canvas());
    return find_window(window) ? open_device_context(make_window_canvas(window)) : nullptr;
}

int ReleaseDC(HWND, HDC context)
{
    return close_device_context(context);
}

/*
 * Gives device contexts one way to read and write the pixels of a window or of the screen. A
 * window's pixels are kept in the picture of its top-level window, so areas are first moved to
 * screen coordinates. Writing updates that picture and presents only the changes it reports.
 */
#include "windows/canvases.h"

#include "windows/desktop.h"

namespace platform {

namespace {

// The stride counts pixels, not bytes, as it is added to a pointer to them.
void blacken(const RECT& area, std::uint16_t* pixels, std::ptrdiff_t stride)
{
    for (int y = 0; y < height_of(area); ++y)
        std::fill_n(pixels + y * stride, width_of(area), 0);
}

RECT to_screen(const Window& window, const RECT& area)
{
    const RECT rect = screen_rect_of(window);
    return moved_by(area, rect.left, rect.top);
}

// Keeps the handle and looks the window up in each call, so a canvas that outlives its window has
// empty bounds, reads black and ignores writes.
class WindowCanvas final : public Canvas {
public:
    explicit WindowCanvas(HWND handle)
        : handle(handle)
    {
    }

    RECT bounds() const override
    {
        const Window* window = find_window(handle);
        return window ? client_rect_of(*window) : RECT {};
    }

    void read(const RECT& area, std::uint16_t* pixels, std::ptrdiff_t stride) override
    {
        // Comes first, so that pixels the picture does not supply have a defined value.
        blacken(area, pixels, stride);
        if (Window* window = find_window(handle))
            top_level_of(*window).picture.copy_to(to_screen(*window, area), pixels, stride);
    }

    void write(const RECT& area, const std::uint16_t* pixels, std::ptrdiff_t stride) override
    {
        Window* window = find_window(handle);
        if (!window)
            return;
        Window& top_level = top_level_of(*window);
        const RECT target = to_screen(*window, area);
        for (const RECT& part : own_parts_of(*window, target)) {
            // The pixels start at the target's corner: a part 2 rows down and 3 columns in begins
            // at 2 * stride + 3.
            const std::uint16_t* source =
                pixels + (part.top - target.top) * stride + (part.left - target.left);
            for (const RECT& change : top_level.picture.update(part, source, stride))
                top_level.frame->present(change);
            top_level.painted = true;
        }
    }

private:
    HWND handle;
};

class ScreenCanvas final : public Canvas {
public:
    RECT bounds() const override { return screen_rect(); }

    void read(const RECT& area, std::uint16_t* pixels, std::ptrdiff_t stride) override
    {
        if (desktop().screen)
            desktop().screen->read(area, pixels, stride);
        else
            blacken(area, pixels, stride);
    }

    void write(const RECT&, const std::uint16_t*, std::ptrdiff_t) override { }
};

}

std::unique_ptr<Canvas> make_window_canvas(HWND window)
{
    return std::make_unique<WindowCanvas>(window);
}

std::unique_ptr<Canvas> make_screen_canvas()
{
    return std::make_unique<ScreenCanvas>();
}

}

// The full-screen display: a bitmap that is copied into a window.
#include "platform/display_kit.h"
#include "platform/drawing.h"
#include "platform/windows.h"

namespace {

class WindowDisplay final : public HalDisplay {
public:
    WindowDisplay(HWND window, std::unique_ptr<HalSurface> surface)
        : window(window)
        , surface(std::move(surface))
    {
    }

    // A hidden window gets no frame, which spares the drawing as well as the copying.
    bool begin_frame() override { return IsWindowVisible(window); }
    HalSurface& back_buffer() override { return *surface; }

    // Copies the whole bitmap each time, whatever has changed in it.
    void present(DWORD) override
    {
        const HDC target = GetDC(window);
        BitBlt(target, 0, 0, surface->width(), surface->height(), surface->device_context(), 0, 0, SRCCOPY);
        ReleaseDC(window, target);
    }

private:
    // Not owned: it belongs to the caller and must outlast the display.
    HWND window;
    std::unique_ptr<HalSurface> surface;
};

}

std::unique_ptr<HalDisplay> create_display(HWND window, HalDisplayParameters& parameters)
{
    // The bitmap has the size of the screen, whatever the window's size is at this moment.
    auto surface = create_bitmap_surface(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    if (!surface || !IsWindow(window))
        return nullptr;
    // Reports the real size back, and only on success; a failure leaves the parameters as they
    // were.
    parameters.width = surface->width();
    parameters.height = surface->height();
    return std::make_unique<WindowDisplay>(window, std::move(surface));
}

// The look of the shell's own windows, and an off-screen picture to draw them in. It uses only the
// platform's public calls, so the input panel draws with it too.
#pragma once

#include "platform/display_kit.h"
#include "platform/drawing.h"
#include "platform/windows.h"
#include "system/rect.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <type_traits>

namespace platform {

constexpr COLORREF SHELL_BACKGROUND = RGB(16, 20, 24);
constexpr COLORREF SHELL_SURFACE = RGB(40, 48, 64);
constexpr COLORREF SHELL_OUTLINE = RGB(72, 84, 104);
constexpr COLORREF SHELL_ACCENT = RGB(32, 128, 224);
constexpr COLORREF SHELL_ACCENT_PRESSED = RGB(24, 92, 168);
constexpr COLORREF SHELL_TEXT = RGB(255, 255, 255);
constexpr COLORREF SHELL_FAINT_TEXT = RGB(152, 164, 184);

// At the normal density. The soft-key bar and the input panel's bar take the same place.
constexpr int SHELL_BAR_HEIGHT = 26;

// What the shell's sizes are multiplied by on this screen.
inline int shell_scale()
{
    constexpr int NORMAL_DPI = 96;
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi == NORMAL_DPI ? 1 : 2;
}

class Sketch {
public:
    // Without the memory for it, the sketch is empty and draws nothing.
    explicit Sketch(SIZE size)
        : surface(create_bitmap_surface(size.cx, size.cy))
    {
    }

    HDC context() const { return surface ? surface->device_context() : nullptr; }
    RECT bounds() const { return surface ? RECT { 0, 0, surface->width(), surface->height() } : RECT {}; }

    // The point must lie within the bounds.
    std::uint16_t& pixel(int x, int y) { return surface->row(y)[x]; }

    // Fills a shape with smooth edges. `distance` is given a point relative to the centre of the area,
    // and answers how far outside the shape it lies.
    template<typename Distance>
    void fill_shape(const RECT& area, COLORREF color, Distance distance)
    {
        const double centre_x = (area.left + area.right - 1) / 2.0;
        const double centre_y = (area.top + area.bottom - 1) / 2.0;
        const RECT inside = intersection(area, bounds());
        for (int y = inside.top; y < inside.bottom; ++y) {
            for (int x = inside.left; x < inside.right; ++x)
                blend(pixel(x, y), color, std::clamp(0.5 - distance(x - centre_x, y - centre_y), 0.0, 1.0));
        }
    }

    void fill(const RECT& area, COLORREF color, int corner_radius = 0)
    {
        fill_shape(area, color, [&](double x, double y) {
            const double beyond_x = std::abs(x) - (width_of(area) / 2.0 - corner_radius);
            const double beyond_y = std::abs(y) - (height_of(area) / 2.0 - corner_radius);
            if (beyond_x > 0 && beyond_y > 0)
                return std::hypot(beyond_x, beyond_y) - corner_radius;
            return std::max(beyond_x, beyond_y) - corner_radius;
        });
    }

    struct TextStyle {
        int size;
        LONG weight;
        COLORREF color;
        UINT format;
    };

    // Answers the height of the text.
    int write(std::u16string_view text, RECT area, const TextStyle& style) const
    {
        const LOGFONT description = {
            .lfHeight = -style.size, .lfWeight = style.weight, .lfFaceName = u"Tahoma"
        };
        const std::unique_ptr<std::remove_pointer_t<HFONT>, decltype(&DeleteObject)> font(
            CreateFontIndirect(&description), DeleteObject);
        const HGDIOBJ previous = SelectObject(context(), font.get());
        SetBkMode(context(), TRANSPARENT);
        SetTextColor(context(), style.color);
        const int height = DrawText(
            context(), text.data(), static_cast<int>(text.size()), &area, style.format | DT_NOPREFIX);
        SelectObject(context(), previous);
        return height;
    }

    // Answers a window's WM_PAINT with the sketch.
    void paint(HWND window) const
    {
        PAINTSTRUCT paint;
        const HDC target = BeginPaint(window, &paint);
        BitBlt(target, 0, 0, bounds().right, bounds().bottom, context(), 0, 0, SRCCOPY);
        EndPaint(window, &paint);
    }

private:
    static void blend(std::uint16_t& pixel, COLORREF color, double coverage)
    {
        const auto channel = [&](int bits, int pixel_shift, int color_shift) {
            const int below = pixel >> pixel_shift & ((1 << bits) - 1);
            const int above = static_cast<BYTE>(color >> color_shift) >> (8 - bits);
            return std::lround(below + (above - below) * coverage) << pixel_shift;
        };
        pixel = static_cast<std::uint16_t>(channel(5, 11, 0) | channel(6, 5, 8) | channel(5, 0, 16));
    }

    std::unique_ptr<HalSurface> surface;
};

}

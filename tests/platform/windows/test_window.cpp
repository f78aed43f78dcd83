/*
 * Implements the recording window and the helpers that read the screen back. The constructor hands
 * the object to CreateWindowEx(), and the window procedure stores that pointer with the window to
 * find the object again. Each message is recorded first and then goes to the test's handler or,
 * without one, to the default handling. Drawing and reading go through a bitmap surface and
 * BitBlt(), as they would in a program.
 */
#include "platform/windows/test_window.h"

#include "platform/display_kit.h"
#include "platform/drawing.h"
#include "system/rect.h"

#include <utility>

namespace tarvesk::test {

using platform::height_of;
using platform::width_of;

std::ostream& operator<<(std::ostream& stream, const Received& received)
{
    // Gives failed checks readable output. The stream is left in decimal, whatever it was before.
    return stream << std::hex << "{ 0x" << received.message << ", 0x" << received.wparam << ", 0x"
                  << received.lparam << " }" << std::dec;
}

TestWindow::TestWindow(const RECT& rect, DWORD style, HWND parent, DWORD extended_style)
{
    const WNDCLASS window_class = { .lpfnWndProc = procedure, .lpszClassName = CLASS_NAME };
    // Fails harmlessly for later windows, when the class is already there, so the result is not
    // looked at.
    RegisterClass(&window_class);
    // Messages arrive before this call returns, while handle is still null. It stays null if
    // creation fails. The rectangle holds edges, so 50..150 becomes a width of 100.
    handle = CreateWindowEx(extended_style, CLASS_NAME, u"", style, rect.left, rect.top, width_of(rect),
        height_of(rect), parent, nullptr, nullptr, this);
}

TestWindow::~TestWindow()
{
    // Handlers often refer to a test's local variables, which may be gone by now, and
    // DestroyWindow() still sends messages.
    handlers.clear();
    DestroyWindow(handle);
}

std::vector<Received> TestWindow::take(std::initializer_list<UINT> kinds)
{
    std::erase_if(received, [&](const Received& each) {
        return std::find(kinds.begin(), kinds.end(), each.message) == kinds.end();
    });
    // Leaves an empty record, so a later count_of() starts from zero.
    return std::exchange(received, {});
}

int TestWindow::count_of(UINT message) const
{
    return static_cast<int>(std::count_if(
        received.begin(), received.end(), [&](const Received& each) { return each.message == message; }));
}

void TestWindow::fill(std::uint16_t color) const
{
    RECT rect;
    GetClientRect(handle, &rect);
    const auto surface = create_bitmap_surface(rect.right, rect.bottom);
    // The client area starts at 0, 0, so right and bottom are its width and height.
    for (int y = 0; y < rect.bottom; ++y)
        std::fill_n(surface->row(y), rect.right, color);
    HDC context = GetDC(handle);
    BitBlt(context, 0, 0, rect.right, rect.bottom, surface->device_context(), 0, 0, SRCCOPY);
    ReleaseDC(handle, context);
}

LRESULT TestWindow::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    // This must be the first message of a window, as an earlier one would find no object pointer
    // below.
    if (message == WM_CREATE) {
        void* self = reinterpret_cast<const CREATESTRUCT*>(lparam)->lpCreateParams;
        SetWindowLong(window, GWL_USERDATA, reinterpret_cast<LPARAM>(self));
    }
    auto& self = *reinterpret_cast<TestWindow*>(GetWindowLong(window, GWL_USERDATA));
    // Recorded before the handler runs, so messages that the handler causes come after this one.
    self.received.push_back({ message, wparam, lparam });
    const auto handler = self.handlers.find(message);
    // The handler runs from its place in the map, so it must not replace itself through on().
    return handler == self.handlers.end() ? DefWindowProc(window, message, wparam, lparam)
                                          : handler->second(wparam, lparam);
}

std::vector<std::uint16_t> screen_pixels(const RECT& area)
{
    const auto surface = create_bitmap_surface(width_of(area), height_of(area));
    HDC screen = GetDC(nullptr);
    BitBlt(surface->device_context(), 0, 0, width_of(area), height_of(area), screen, area.left, area.top,
        SRCCOPY);
    ReleaseDC(nullptr, screen);

    std::vector<std::uint16_t> pixels;
    // Rows follow each other from the top, so the pixel at x, y of the area is at y * width + x.
    for (int y = 0; y < surface->height(); ++y)
        pixels.insert(pixels.end(), surface->row(y), surface->row(y) + surface->width());
    return pixels;
}

std::uint16_t screen_pixel(int x, int y)
{
    // Right and bottom are exclusive, so this is an area of one pixel.
    return screen_pixels({ x, y, x + 1, y + 1 }).front();
}

}

/*
 * Plays a person at the X display over a connection of its own: it sends pointer and key events
 * through XTEST, finds windows by title or place, and reads the screen back. The queue functions
 * leave their requests in Xlib's buffer, and the public input functions end with XSync, which
 * waits until the server has processed them. Xlib errors are ignored, so a window that vanishes
 * shows up as a failed or empty result.
 */
#include "support/x_user.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <png.h>

#include <array>
#include <climits>
#include <memory>
#include <stdexcept>
#include <string>

namespace tarvesk::test {

namespace {

template<typename Data>
using XData = std::unique_ptr<Data, decltype(&XFree)>;

// Other programs' windows come and go while they are being looked at.
int ignore_error(Display*, XErrorEvent*)
{
    // Xlib's default handler would end the whole process at the first such error.
    return 0;
}

}

XUser::XUser()
    : display(XOpenDisplay(nullptr))
{
    if (!display)
        throw std::runtime_error("cannot open the display");
    XSetErrorHandler(ignore_error);
}

XUser::~XUser()
{
    XCloseDisplay(display);
}

void XUser::queue_move(POINT point)
{
    XTestFakeMotionEvent(display, DefaultScreen(display), point.x, point.y, CurrentTime);
}

void XUser::queue_press(POINT point)
{
    queue_move(point);
    XTestFakeButtonEvent(display, Button1, True, CurrentTime);
}

void XUser::press(POINT point)
{
    queue_press(point);
    XSync(display, False);
}

void XUser::move(POINT point)
{
    queue_move(point);
    XSync(display, False);
}

void XUser::release()
{
    XTestFakeButtonEvent(display, Button1, False, CurrentTime);
    XSync(display, False);
}

void XUser::drag(POINT from, POINT to)
{
    // From x = 10 to x = 30 the pointer stops at 15, 20, 25 and 30. Multiplying before dividing
    // makes the last step land exactly on the target. Nothing is synced until the release.
    constexpr int STEPS = 4;
    queue_press(from);
    for (int step = 1; step <= STEPS; ++step)
        queue_move({ from.x + (to.x - from.x) * step / STEPS, from.y + (to.y - from.y) * step / STEPS });
    release();
}

void XUser::tap(POINT point)
{
    queue_press(point);
    release();
}

void XUser::hit_key(XId keysym)
{
    const KeyCode code = XKeysymToKeycode(display, keysym);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
}

XId XUser::visible_window(std::string_view title) const
{
    return find_below(DefaultRootWindow(display), title, true);
}

XId XUser::visible_window_titled(std::string_view title_prefix) const
{
    return find_below(DefaultRootWindow(display), title_prefix, false);
}

std::string XUser::title_of(XId window) const
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* bytes = nullptr;
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    // The length counts units of four bytes, so this asks for the whole property. A window without
    // one still gives Success, but with type None, which the check below turns into an empty
    // title.
    if (XGetWindowProperty(
            display, window, name, 0, LONG_MAX / 4, False, utf8, &type, &format, &count, &remaining, &bytes)
        != Success)
        return {};
    const XData<unsigned char> owner(bytes, XFree);
    return type == utf8 && format == 8 ? std::string(reinterpret_cast<const char*>(bytes), count)
                                       : std::string();
}

// Searches depth first, since a window manager may put a program's window inside a frame of its
// own. A window is compared before its children, and the first match wins.
XId XUser::find_below(XId parent, std::string_view title, bool whole_title) const
{
    Window unused = None;
    Window* first_child = nullptr;
    unsigned count = 0;
    XQueryTree(display, parent, &unused, &unused, &first_child, &count);
    const XData<Window[]> children(first_child, XFree);
    for (unsigned i = 0; i < count; ++i) {
        // Nothing below a window that is not viewable can be viewable either, so the whole branch
        // is left out.
        if (!is_visible(children[i]))
            continue;
        XTextProperty name {};
        XGetWMName(display, children[i], &name);
        const XData<char> text(reinterpret_cast<char*>(name.value), XFree);
        const std::string_view shown = text ? text.get() : "";
        if (text && (whole_title ? shown == title : shown.starts_with(title)))
            return children[i];
        if (const XId found = find_below(children[i], title, whole_title))
            return found;
    }
    return None;
}

XId XUser::popup_at(POINT point) const
{
    const Window root = DefaultRootWindow(display);
    Window child = None;
    // Translating from the root to the root leaves the point as it is; the call is made for the
    // child of the root that lies there.
    XTranslateCoordinates(display, root, root, point.x, point.y, &point.x, &point.y, &child);
    XWindowAttributes attributes;
    // With no child at the point, the attributes cannot be had, and the unfilled structure is not
    // looked at. Override-redirect marks windows that a window manager leaves alone, such as
    // menus.
    return XGetWindowAttributes(display, child, &attributes) && attributes.override_redirect ? child : None;
}

bool XUser::is_visible(XId window) const
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

RECT XUser::rect_of(XId window) const
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return {};
    POINT corner;
    Window unused = None;
    // The position in the attributes is relative to the parent, which may be a frame, so the
    // corner is translated to the root instead.
    XTranslateCoordinates(display, window, attributes.root, 0, 0, &corner.x, &corner.y, &unused);
    return { corner.x, corner.y, corner.x + attributes.width, corner.y + attributes.height };
}

void XUser::place(XId window, const RECT& rect)
{
    XMoveResizeWindow(display, window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    XSync(display, False);
}

XId XUser::focus() const
{
    Window window = None;
    int unused = 0;
    XGetInputFocus(display, &window, &unused);
    // This can also be None or PointerRoot, which are not windows.
    return window;
}

void XUser::set_focus(XId window)
{
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
}

bool XUser::is_any_key_down() const
{
    // One bit for each of the 32 * 8 = 256 key codes.
    constexpr std::array<char, 32> ALL_UP {};
    auto keys = ALL_UP;
    XQueryKeymap(display, keys.data());
    return keys != ALL_UP;
}

std::vector<XId> XUser::keymap() const
{
    int first = 0;
    int last = 0;
    int width = 0;
    XDisplayKeycodes(display, &first, &last);
    // Both ends count: codes 8 to 255 are 248 keys. Each has `width` symbols in a row, so those of
    // a key start at (code - first) * width.
    const int count = last - first + 1;
    const XData<KeySym> symbols(XGetKeyboardMapping(display, first, count, &width), XFree);
    return { symbols.get(), symbols.get() + std::ptrdiff_t { count } * width };
}

RECT XUser::screen() const
{
    return rect_of(DefaultRootWindow(display));
}

// 0xRRGGBB; the tests' servers have 24 bits per pixel.
std::vector<std::uint32_t> XUser::colors(const RECT& area) const
{
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.left, area.top,
        area.right - area.left, area.bottom - area.top, AllPlanes, ZPixmap);
    if (!image)
        throw std::runtime_error("cannot read the screen");
    std::vector<std::uint32_t> result;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x)
            result.push_back(XGetPixel(image, x, y));
    }
    XDestroyImage(image);
    return result;
}

std::vector<std::uint16_t> XUser::pixels(const RECT& area) const
{
    std::vector<std::uint16_t> result;
    // Keeps the top 5, 6 and 5 bits of red, green and blue: 0xF7F7E7 gives 0xF000 | 0x07A0 |
    // 0x001C = 0xF7BC.
    for (const std::uint32_t color : colors(area))
        result.push_back((color >> 8 & 0xF800) | (color >> 5 & 0x07E0) | (color >> 3 & 0x001F));
    return result;
}

void XUser::save_screenshot(const std::filesystem::path& png_file) const
{
    const RECT area = screen();
    std::vector<png_byte> bytes;
    for (const std::uint32_t color : colors(area)) {
        // Red goes first, as PNG_FORMAT_RGB expects; the cast keeps the low 8 bits of each shifted
        // value.
        for (const int shift : { 16, 8, 0 })
            bytes.push_back(static_cast<png_byte>(color >> shift));
    }

    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    // The root window starts at 0, 0, so its right and bottom edges are the width and height.
    image.width = area.right;
    image.height = area.bottom;
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng that the rows follow each other without padding.
    if (!png_image_write_to_file(&image, png_file.c_str(), 0, bytes.data(), 0, nullptr))
        throw std::runtime_error("cannot write " + png_file.string());
}

}

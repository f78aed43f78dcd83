#include "input_panel/panel_bar.h"

#include "platform/image_list.h"

#include <numbers>

namespace platform {

namespace {

// In pixels at the normal density.
constexpr int PANEL_BUTTON_WIDTH = 60;
constexpr int OPTIONS_WIDTH = 36;
constexpr int FACE_INSET = 3;
constexpr int FACE_RADIUS = 5;
constexpr int ARROW_WIDTH = 12;
constexpr int ARROW_GAP = 4;
constexpr int NAME_MARGIN = 8;
constexpr int NAME_SIZE = 10;

constexpr COLORREF SEE_THROUGH = RGB(255, 0, 255);
constexpr std::uint16_t SEE_THROUGH_PIXEL = 0xF81F;

// The shapes are given as distances from their outlines, at the normal density and around their centres.

// A "v" with round ends.
double arrow_distance(double x, double y)
{
    constexpr double ARM = 3.5;
    constexpr double HALF_THICKNESS = 0.8;
    const double across = std::abs(x);
    const double up = ARM / 2 - y;
    const double along = std::clamp((across + up) / 2, 0.0, ARM);
    return std::hypot(across - along, up - along) - HALF_THICKNESS;
}

double gear_distance(double x, double y)
{
    constexpr int TEETH = 8;
    constexpr double HOLE_RADIUS = 2.4;
    constexpr double BODY_RADIUS = 5.2;
    constexpr double TIP_RADIUS = 7.2;
    constexpr double HALF_TOOTH = 1.3;
    const double radius = std::hypot(x, y);
    const double from_tooth = std::remainder(std::atan2(y, x), 2 * std::numbers::pi / TEETH);
    const double tooth = std::max(radius - TIP_RADIUS, std::abs(radius * std::sin(from_tooth)) - HALF_TOOTH);
    return std::max(std::min(radius - BODY_RADIUS, tooth), HOLE_RADIUS - radius);
}

}

PanelBar::PanelBar(std::u16string name, Actions actions)
    : name(std::move(name))
    , actions(std::move(actions))
{
    create(PANEL_BAR_CLASS, u"Input panel bar", WS_EX_TOPMOST | WS_EX_NOACTIVATE, {});
}

int PanelBar::height() const
{
    return SHELL_BAR_HEIGHT * scale;
}

void PanelBar::place(int left, int right)
{
    const int bottom = GetSystemMetrics(SM_CYSCREEN);
    width = right - left;
    move_to({ left, bottom - height(), right, bottom });
    invalidate();
}

// An image may be narrower than its list, so it is measured by its opaque pixels.
void PanelBar::set_image(HIMAGELIST list, int index)
{
    SIZE size;
    ImageList_GetIconSize(list, &size.cx, &size.cy);
    Sketch sketch(size);
    sketch.fill(sketch.bounds(), SEE_THROUGH);
    ImageList_Draw(list, index, sketch.context(), 0, 0, 0);

    image.clear();
    image_bounds = {};
    for (int y = 0; y < sketch.bounds().bottom; ++y) {
        for (int x = 0; x < sketch.bounds().right; ++x) {
            if (sketch.pixel(x, y) == SEE_THROUGH_PIXEL)
                continue;
            image.push_back({ { x, y }, sketch.pixel(x, y) });
            image_bounds = bounding(image_bounds, { x, y, x + 1, y + 1 });
        }
    }
    invalidate();
}

void PanelBar::set_panel_up(bool up)
{
    if (panel_up == up)
        return;
    panel_up = up;
    invalidate();
}

std::optional<LRESULT> PanelBar::on_message(UINT message, WPARAM, LPARAM lparam)
{
    if (message == WM_PAINT) {
        paint();
        return 0;
    }
    const std::optional<RECT> tapped =
        taps.follow(handle(), message, lparam, { panel_button(), options_entry() });
    if (tapped == panel_button())
        actions.toggle_panel();
    else if (tapped == options_entry())
        actions.open_options();
    return std::nullopt;
}

RECT PanelBar::panel_button() const
{
    const int left = (width - PANEL_BUTTON_WIDTH * scale) / 2;
    return { left, 0, left + PANEL_BUTTON_WIDTH * scale, height() };
}

RECT PanelBar::options_entry() const
{
    return { width - OPTIONS_WIDTH * scale, 0, width, height() };
}

void PanelBar::paint() const
{
    Sketch sketch({ width, height() });
    sketch.fill(sketch.bounds(), SHELL_BACKGROUND);
    sketch.write(name, { NAME_MARGIN * scale, 0, panel_button().left, height() },
        { NAME_SIZE * scale, FW_NORMAL, SHELL_FAINT_TEXT, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS });
    draw_panel_button(sketch);
    draw_options_entry(sketch);
    sketch.paint(handle());
}

void PanelBar::draw_face(Sketch& sketch, const RECT& button, COLORREF resting_color) const
{
    const int inset = FACE_INSET * scale;
    sketch.fill({ button.left + inset, button.top + inset, button.right - inset, button.bottom - inset },
        taps.is_pressed(button) ? SHELL_ACCENT_PRESSED : resting_color, FACE_RADIUS * scale);
}

void PanelBar::draw_panel_button(Sketch& sketch) const
{
    draw_face(sketch, panel_button(), SHELL_SURFACE);

    const int image_width = image.empty() ? 0 : (width_of(image_bounds) + ARROW_GAP) * scale;
    const int left = (width - image_width - ARROW_WIDTH * scale) / 2;
    const int top = (height() - height_of(image_bounds) * scale) / 2;
    for (const ImagePixel& source : image) {
        for (int part = 0; part < scale * scale; ++part) {
            const POINT target = { left + (source.position.x - image_bounds.left) * scale + part % scale,
                top + (source.position.y - image_bounds.top) * scale + part / scale };
            if (contains(sketch.bounds(), target))
                sketch.pixel(target.x, target.y) = source.color;
        }
    }

    const int arrow_left = left + image_width;
    sketch.fill_shape({ arrow_left, 0, arrow_left + ARROW_WIDTH * scale, height() }, SHELL_FAINT_TEXT,
        [this](
            double x, double y) { return arrow_distance(x / scale, (panel_up ? y : -y) / scale) * scale; });
}

void PanelBar::draw_options_entry(Sketch& sketch) const
{
    draw_face(sketch, options_entry(), SHELL_BACKGROUND);
    sketch.fill_shape(options_entry(), taps.is_pressed(options_entry()) ? SHELL_TEXT : SHELL_FAINT_TEXT,
        [this](double x, double y) { return gear_distance(x / scale, y / scale) * scale; });
}

}

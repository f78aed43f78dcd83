// The zoom of a kbApplication, the magnifier's window, and painting in the styles that have no lens.

#include "core/log.h"
#include "graphics/row_drivers.h"
#include "graphics/scoped_device_context.h"
#include "graphics/scoped_paint.h"
#include "keyboard/kb_application.h"
#include "keyboard/magnifier_ops.h"
#include "keyboard/screen_geometry.h"
#include "keyboard/usable_settings.h"

#include <cmath>
#include <limits>

namespace tarvesk {

namespace {

// How far a paint moves the zoom's clock. One that the stylus has caused counts for little, so that moving
// does not hurry the zoom, and one for a resting stylus told again counts for nothing.
constexpr double TICK_SECONDS = 0.04;
constexpr double MOVE_SECONDS = 0.006;
constexpr double TOLD_AGAIN_SECONDS = 0.0;

// The flat zoom's strip holds most of one enlarged key.
constexpr double STRIP_ENLARGEMENT = 1.6;
constexpr double STRIP_SHARE = 0.8333333333333333;

}

void kbApplication::on_paint(HWND window)
{
    const double drawn_zoom = zoom_;
    const bool told_again = std::exchange(told_again_only, false);
    update_zoom(std::exchange(timer_ticked, false) ? TICK_SECONDS
            : told_again                           ? TOLD_AGAIN_SECONDS
                                                   : MOVE_SECONDS);
    if (zoom_ != drawn_zoom)
        follow_moving_board();
    const DWORD start = GetTickCount();
    paint_style(ScopedPaint(window).get());
    get_log() << "Paint time:" << static_cast<int>(GetTickCount() - start) << "\n";
}

void kbApplication::update_zoom(double dt)
{
    zoom_ = 1.0;
    if (!pointer_tracker.held())
        return;
    zoom_time += dt;
    const double progress = zoom_progress();
    if (!(progress > 0.0))
        return;

    // A power that is negative or no number at all jumps to the full zoom. At the end of the curve the zoom
    // is the scale itself, which (scale - 1) + 1 often is not, and smart zoom counts only that as a full
    // zoom.
    const double growth = std::fmin(std::pow(std::min(progress, 1.0), zoom_settings.zoom_power), 1.0);
    const double scale = usable_zoom_scale(zoom_settings);
    zoom_ = growth < 1.0 ? (scale - 1.0) * growth + 1.0 : scale;
    show_magnifier();
    if (!std::exchange(zoom_started, true))
        restart_tracker();
}

// 0 when the growth begins and 1 when it ends. Smart zoom spares the wait for a user who always waits.
double kbApplication::zoom_progress() const
{
    if (zoom_settings.smart_zoom && full_zoom_count >= zoom_settings.zooms_count_to_disable_delay
        && !recent_presses_fast())
        return 1.0;
    return (zoom_time - zoom_settings.zoom_show_delay) / zoom_settings.animation_time;
}

bool kbApplication::recent_presses_fast() const
{
    return std::all_of(press_durations.begin(), press_durations.end(),
        [&](double duration) { return duration <= zoom_settings.min_time_for_press; });
}

// Anchors the zoom to the key's focus instead of the point of the pen-down.
void kbApplication::restart_tracker()
{
    PointerEvent start = pointer_tracker.start();
    start.x = press_focus.x;
    start.y = press_focus.y;
    pointer_tracker.on_pointer(start);
}

// The enlarged board shows its point Q at zoom * Q - the answer. As the zoom grows, that carries the focus to
// where the stylus came down.
IntPair kbApplication::zoom_point(IntPair point, double zoom) const
{
    const auto [x, y] = exact_zoom_point(point, zoom);
    return { limit_coordinate(round_to_int(x)), limit_coordinate(round_to_int(y)) };
}

std::pair<double, double> kbApplication::exact_zoom_point(IntPair point, double zoom) const
{
    const double growth = zoom - 1.0;
    const double full_growth = usable_zoom_scale(zoom_settings) - 1.0;
    const double share = full_growth != 0.0 ? growth / full_growth : 0.0;
    const auto offset = [&](Axis axis) { return point[axis] * growth + press_focus_offset[axis] * share; };
    return { offset(Axis::X), offset(Axis::Y) };
}

IntPair kbApplication::zoom_window_size() const
{
    switch (zoom_settings.board_style) {
    case BoardStyle::FlatZoom: {
        const int enlarged_key = truncate_to_int(form_.key_normal_size(0).y * STRIP_ENLARGEMENT);
        return { form_size().x, round_to_int(enlarged_key * dpi_factor * STRIP_SHARE) };
    }
    case BoardStyle::GlassZoom:
        return lens_size();
    case BoardStyle::IZoom:
        return { form_size().x, lens_size().y };
    case BoardStyle::Simple:
        break;
    }
    return {};
}

// It stands on the keyboard and never follows the stylus.
IntPair kbApplication::magnifier_position() const
{
    return docked_position(zoom_window_size(), bottom_offset + form_size().y);
}

bool kbApplication::is_magnifying() const
{
    return IsWindowVisible(magnifier_window()) && !repeating;
}

// Saves the screen under the magnifier before it appears, so that the zoom can blend with it.
void kbApplication::show_magnifier()
{
    if (repeating || IsWindowVisible(magnifier_window()))
        return;
    capture_background();
    // A style or a size that leaves no magnifier.
    if (!saved_screen)
        return;
    place_magnifier();
    ShowWindow(magnifier_window(), SW_SHOW);
}

void kbApplication::hide_magnifier()
{
    if (IsWindowVisible(magnifier_window()))
        ShowWindow(magnifier_window(), SW_HIDE);
}

void kbApplication::place_magnifier()
{
    const IntPair position = magnifier_position();
    const IntPair size = zoom_window_size();
    RECT present_place;
    if (GetWindowRect(magnifier_window(), &present_place) && present_place == to_rect(position, size))
        return;
    MoveWindow(magnifier_window(), position.x, position.y, size.x, size.y, FALSE);
    UpdateWindow(magnifier_window());
}

void kbApplication::capture_background()
{
    const IntPair size = zoom_window_size();
    ensure_surface(saved_screen, size);
    if (zoom_settings.board_style == BoardStyle::IZoom)
        ensure_surface(saved_screen_2, size);
    if (!saved_screen)
        return;
    const IntPair position = magnifier_position();
    const ScopedDeviceContext screen;
    BitBlt(
        saved_screen->device_context(), 0, 0, size.x, size.y, screen.get(), position.x, position.y, SRCCOPY);
}

// Until the program below has repainted, it looks as if the magnifier had gone already.
void kbApplication::restore_background()
{
    if (IsWindowVisible(magnifier_window()))
        present_magnifier(saved_screen);
}

void kbApplication::present_magnifier(const Surface& picture) const
{
    present(ScopedDeviceContext(magnifier_window()).get(), zoom_window_size(), picture);
}

void kbApplication::paint_form(IntPair origin)
{
    form_.lay_out({}, form_size());
    SurfaceRegion region = surface_region_of(back_buffer.get());
    form_.paint(region, origin);
}

void kbApplication::paint_style(const PAINTSTRUCT& paint)
{
    const BoardStyle style = zoom_settings.board_style;
    if (paints_flat_zoom())
        paint_flat_zoom(paint);
    else if (style == BoardStyle::GlassZoom && is_magnifying())
        paint_glass_zoom(paint);
    else if (style == BoardStyle::IZoom && is_magnifying())
        paint_i_zoom(paint);
    else
        paint_plain(paint);
}

void kbApplication::paint_plain(const PAINTSTRUCT& paint)
{
    ensure_surface(back_buffer, form_size());
    paint_form({});
    present(paint.hdc, form_size(), back_buffer);
}

bool kbApplication::paints_flat_zoom() const
{
    return zoom_settings.board_style == BoardStyle::FlatZoom && zoom_ != 1.0;
}

// Where the flat zoom draws the whole board, enlarged or shrunk, in the keyboard window's coordinates.
ClipRect kbApplication::flat_zoom_area() const
{
    const IntPair board = form_size();
    const IntPair size = { round_to_int(board.x * zoom_), round_to_int(board.y * zoom_) };
    IntPair position = IntPair {} - zoom_point(pointer_tracker.start().point(), zoom_);
    if (zoom_ < 1.0) {
        const auto [x, y] = exact_zoom_point(pointer_tracker.start().point(), zoom_);
        position = { place_pressed_face_under_press(Axis::X, position.x, -x, size.x),
            place_pressed_face_under_press(Axis::Y, position.y, -y, size.y) };
    }
    return { position, position + size };
}

// A shrunk board is drawn from every (1 / zoom)-th of its pixels, and the place that the zoom rounds to may
// draw a neighbour, a gap or the rim of a face under a stylus that has not moved since the pen-down. Of the
// places next to it that draw the face of the key pressed there, the one that draws the point nearest to the
// zoom's own is taken.
int kbApplication::place_pressed_face_under_press(Axis axis, int rounded, double exact, int size) const
{
    const Widget* face = form_.key_face(press_key);
    if (!face || size < 1)
        return rounded;
    const int face_start = face->position()[axis];
    const int face_end = face_start + face->size()[axis];
    const int board = form_size()[axis];
    const double meant = (press_point[axis] - exact) * board / size;
    const auto drawn = [&](int position) {
        IntPair origin;
        origin[axis] = position;
        IntPair stretched = form_size();
        stretched[axis] = size;
        return stretched_source_point(origin, stretched, {}, form_size(), press_point)[axis];
    };
    // Each place further moves the drawn point by 1 / zoom, which at the smallest scale is still less than
    // the narrowest face.
    constexpr int REACH = 3;
    int best = rounded;
    double best_miss = std::numeric_limits<double>::infinity();
    for (int position = rounded - REACH; position <= rounded + REACH; ++position) {
        // The stretch goes on past the board's end, but nothing is painted there.
        if (press_point[axis] < position || press_point[axis] >= position + size)
            continue;
        const int point = drawn(position);
        const double miss = std::fabs(point + 0.5 - meant);
        if (point >= face_start && point < face_end && miss < best_miss) {
            best = position;
            best_miss = miss;
        }
    }
    return best;
}

// The enlarged board is one picture. What rises above the keyboard's top edge shows in the magnifier, half
// and half with the screen.
void kbApplication::paint_flat_zoom(const PAINTSTRUCT& paint)
{
    const IntPair board = form_size();
    ensure_surface(back_buffer, board);
    paint_form({});

    const IntPair below_strip = { 0, zoom_window_size().y };
    ensure_surface(zoom_surface, board + below_strip);
    copy_surface(zoom_surface, saved_screen);
    // A small zoom can move the board further than it has grown, which leaves an edge bare.
    SurfaceRegion canvas = surface_region_of(zoom_surface.get());
    background.draw(canvas, below_strip, board, CopyOp());

    const ClipRect area = flat_zoom_area();
    stretch_blit_with_op(zoom_surface.get(), below_strip + area.min, area.size(), back_buffer.get(), {},
        board, bounds_of(zoom_surface.get()), CopyOp());
    present(paint.hdc, board, zoom_surface, below_strip);

    if (!is_magnifying())
        return;
    copy_surface(zoom_surface, saved_screen, HalfBlendOp());
    present_magnifier(zoom_surface);
}

}

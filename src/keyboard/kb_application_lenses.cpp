// Painting a kbApplication in the two styles that have a lens.
//
// A lens near an edge looks beyond the board, so the back buffer has a margin of half a lens on each axis. It
// lies on the side that the lens is near; `origin` is where the board then starts.

#include "keyboard/kb_application.h"
#include "keyboard/magnifier_ops.h"
#include "keyboard/usable_settings.h"

namespace tarvesk {

namespace {

// Exact, because a lens's sides are even.
IntPair half_of(IntPair size)
{
    return divide_point(size, 2.0);
}

}

IntPair kbApplication::lens_size() const
{
    return scale_point(usable_lens_size(zoom_settings), dpi_factor);
}

// Sizes the surfaces and the tables, and answers the board's origin.
IntPair kbApplication::prepare_lens(IntPair center)
{
    const IntPair size = lens_size();
    const IntPair half = half_of(size);
    // A lens that is larger than the board looks beyond it on both sides.
    ensure_surface(back_buffer, pair_max(form_size(), size) + half);
    ensure_surface(zoom_surface, size);
    ensure_surface(lens_surface, size);
    lens.build_lens_tables(size, usable_glass_radius(zoom_settings));
    return { center.x < half.x ? half.x : 0, center.y < half.y ? half.y : 0 };
}

// Copies what lies under the lens to the zoom surface. The centre is a point of the back buffer.
void kbApplication::take_lens_source(IntPair center)
{
    copy_rect(zoom_surface, {}, lens_size(), back_buffer, center - half_of(lens_size()));
}

// Draws the rim on the zoom surface, and marks all of it but the glass.
void kbApplication::mask_glass()
{
    SurfaceRegion canvas = surface_region_of(zoom_surface.get());
    glass_border.draw(canvas, {}, lens_size(), BorderMaskOp());
}

// The board stays as it is. The lens stands above it, and the screen shines through its glass.
void kbApplication::paint_glass_zoom(const PAINTSTRUCT& paint)
{
    const IntPair board = form_size();
    const IntPair origin = prepare_lens(lens_center);
    SurfaceRegion region = surface_region_of(back_buffer.get());
    fill_rect(region, {}, size_of(back_buffer.get()), COLOR_KEY_RGBA);
    paint_form(origin);
    present(paint.hdc, board, back_buffer, origin);

    const bool on_board = lens_center == nearest_on_board(lens_center);
    if (on_board) {
        take_lens_source(origin + lens_center);
        lens.apply_glass_lens(zoom_surface.get(), lens_surface.get(), saved_screen.get());
        copy_surface(lens_surface, saved_screen, KeyFillOp());
    }
    copy_surface(zoom_surface, saved_screen);
    mask_glass();
    if (on_board)
        copy_surface(zoom_surface, lens_surface, UnmarkedBlendOp());
    present_magnifier(zoom_surface);
}

// The lens floats with its lower edge at the stylus and shows what lies around the stylus. Its part above the
// keyboard is in the magnifier's window, the rest covers the board. It stops at the board's edges.
void kbApplication::paint_i_zoom(const PAINTSTRUCT& paint)
{
    const IntPair center = nearest_on_board(lens_center);
    const IntPair origin = prepare_lens(center);
    SurfaceRegion region = surface_region_of(back_buffer.get());
    background.draw(region, {}, size_of(back_buffer.get()), CopyOp());
    // A margin above the board holds the screen that is there.
    copy_rect(back_buffer, { origin.x, 0 }, { form_size().x, origin.y }, saved_screen, { 0, origin.y });
    paint_form(origin);

    take_lens_source(origin + center);
    lens.apply_lens(zoom_surface.get(), lens_surface.get());
    draw_i_zoom_surroundings(center, origin);
    mask_glass();
    copy_surface(zoom_surface, lens_surface, UnmarkedCopyOp());

    present_i_zoom_strip(center);
    present_i_zoom_board(paint, center, origin);
}

// The far edges count as on the board.
IntPair kbApplication::nearest_on_board(IntPair point) const
{
    return pair_max({}, pair_min(point, form_size()));
}

// Fills the zoom surface with what the floating lens covers: the screen above the keyboard, and the board.
void kbApplication::draw_i_zoom_surroundings(IntPair center, IntPair origin)
{
    const IntPair size = lens_size();
    const int left = center.x - half_of(size).x;
    const int rows_above = size.y - center.y;

    const int strip_left = std::max(left, 0);
    const int strip_right = std::min(left + size.x, form_size().x);
    copy_rect(zoom_surface, { strip_left - left, 0 }, { strip_right - strip_left, rows_above }, saved_screen,
        { strip_left, center.y });
    copy_rect(
        zoom_surface, { 0, rows_above }, { size.x, center.y }, back_buffer, origin + IntPair { left, 0 });
}

// The strip is as high as the lens, so in it the lens's top edge lies at the stylus's row.
void kbApplication::present_i_zoom_strip(IntPair center)
{
    copy_surface(saved_screen_2, saved_screen);
    copy_rect(saved_screen_2, { center.x - half_of(lens_size()).x, center.y }, lens_size(), zoom_surface, {});
    present_magnifier(saved_screen_2);
}

void kbApplication::present_i_zoom_board(const PAINTSTRUCT& paint, IntPair center, IntPair origin)
{
    const IntPair size = lens_size();
    const IntPair corner = origin + center - IntPair { half_of(size).x, size.y };
    copy_rect(back_buffer, corner, size, zoom_surface, {});
    present(paint.hdc, form_size(), back_buffer, origin);
}

}

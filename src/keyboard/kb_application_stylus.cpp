// How a kbApplication follows the stylus, from the pen-down to the key or stroke, and repeats a held key.

#include "graphics/row_drivers.h"
#include "keyboard/guarded.h"
#include "keyboard/kb_application.h"
#include "keyboard/stroke.h"
#include "keyboard/usable_settings.h"

#include <algorithm>
#include <cmath>

namespace tarvesk {

namespace {

// Half of a smoothed point is the new one; the other half is made of the two before it, by these weights.
constexpr double PREVIOUS_WEIGHT = 0.2;
constexpr double LAST_WEIGHT = 0.8;

constexpr double MILLISECONDS_PER_SECOND = 1000.0;

PointerEvent event_at(IntPair point)
{
    return { .x = point.x, .y = point.y, .time = GetTickCount() };
}

// The nearest pixel, and of two as near the one nearer the stylus, so that a pen that rests is seen on its
// own pixel whichever way it came from, and left of or above the window too.
int round_towards(double value, int stylus)
{
    const double lower = std::floor(value);
    const double fraction = value - lower;
    const bool up = fraction > 0.5 || (fraction == 0.5 && stylus > value);
    return truncate_to_int(up ? lower + 1.0 : lower);
}

}

void kbApplication::on_stylus_down(IntPair point)
{
    // Nothing of the last press may carry over into one that hits no key, or follows a lost pen-up.
    form_.forget_key();
    show_toggle_keys();

    if (zoom_settings.smart_zoom && pause_clock.lap() > zoom_settings.print_pause_to_enable_delay)
        full_zoom_count = 0;

    // A pen-up that was lost may have left the resting stylus being told.
    KillTimer(main_window(), FEED_TIMER);
    PointerEvent press = event_at(point);
    press.down = true;
    pointer_tracker.on_pointer(press);
    smooth_previous = smooth_last = lens_center = press_point = stylus = point;
    travel = {};
    history = { { point, point, press.time, true } };
    press_clock.restart();
    repeating = false;

    if (std::exchange(reload_pending, false))
        reload_settings();

    // Beside the keys the zoom waits as long, and grows around the stylus.
    zoom_time = 0.0;
    press_focus = point;
    press_focus_offset = {};
    const bool on_key = form_.press_pointer(press);
    zoom_started = !on_key;
    press_key = form_.current_key();
    if (on_key) {
        press_focus = form_.focus();
        press_focus_offset = form_.focus_offset();
        repeat_clock.restart();
        repeat_timer.start(zoom_settings.repeat_delay * 0.5);
    } else {
        // A quick tap before may have left its timer waiting.
        repeat_timer.cancel();
    }
    invalidate();
}

void kbApplication::on_stylus_move(IntPair point)
{
    if (!pointer_tracker.held())
        return;
    note_rest();
    stylus = point;
    follow_stylus();
    if (!has_caught_up())
        SetTimer(main_window(), FEED_TIMER, FEED_MILLISECONDS, nullptr);
    invalidate();
}

// X tells of a pointer only when it moves, where a touch panel goes on telling where a pen rests, and the
// smoothing counts on being told. So the last place is told again while X is silent, until the smoothing has
// caught up with it.
void kbApplication::feed_resting_stylus()
{
    // Nothing is left to tell once the press is over.
    if (!pointer_tracker.held()) {
        KillTimer(main_window(), FEED_TIMER);
        return;
    }
    if (follow_stylus()) {
        invalidate();
        // The pen has not moved, so the paint is no cause to hurry the zoom.
        told_again_only = true;
    }
    if (has_caught_up())
        KillTimer(main_window(), FEED_TIMER);
}

bool kbApplication::has_caught_up() const
{
    return smooth_previous == stylus && smooth_last == stylus;
}

// The slip at the lift looks for where the pen was a moment before. One that has caught up, or that has not
// moved since the pen-down, has rested where it was last seen until now.
void kbApplication::note_rest()
{
    const StrokeSample last = history.front();
    const DWORD now = GetTickCount();
    if (now - last.tick >= FEED_MILLISECONDS)
        record_sample({ last.point, last.pen, now, last.still });
}

// Answers whether anything drawn has changed.
bool kbApplication::follow_stylus()
{
    const IntPair old_lens_center = lens_center;
    const int old_key = form_.current_key();

    const IntPair smoothed = smooth_point(stylus);
    lens_center = smoothed;
    if (zoom_settings.board_style == BoardStyle::IZoom && zoom_ > 1.0)
        lens_center.y = std::max(smoothed.y, 0);
    record_sample({ smoothed, stylus, GetTickCount() });
    travel = stroke_travel(smoothed);
    track_board_point(point_on_board(smoothed));
    return lens_center != old_lens_center || form_.current_key() != old_key;
}

void kbApplication::track_board_point(IntPair on_board)
{
    const int old_key = form_.current_key();
    form_.track_pointer(event_at(on_board));
    if (form_.current_key() != old_key)
        on_key_changed();
}

// The flat zoom moves the board under a pen that rests, and the key pressed is the one drawn under it. One
// that has not moved since the pen-down keeps its key.
void kbApplication::follow_moving_board()
{
    if (pointer_tracker.held() && !history.front().still)
        track_board_point(point_on_board(history.front().point));
}

IntPair kbApplication::smooth_point(IntPair point)
{
    const auto smooth = [&](Axis axis) {
        return round_towards(
            (PREVIOUS_WEIGHT * smooth_previous[axis] + LAST_WEIGHT * smooth_last[axis] + point[axis]) * 0.5,
            point[axis]);
    };
    smooth_previous = std::exchange(smooth_last, { smooth(Axis::X), smooth(Axis::Y) });
    return smooth_last;
}

// The flat zoom draws the board enlarged or shrunk, so the stylus touches the point of the board that the
// painting put under it. Where no board is drawn there is no key.
IntPair kbApplication::point_on_board(IntPair point) const
{
    if (!paints_flat_zoom())
        return point;
    const ClipRect area = flat_zoom_area();
    const IntPair board = form_size();
    IntPair on_board = stretched_point(point, area);
    const ClipRect drawn = drawn_board_area(area);
    for (const Axis axis : { Axis::X, Axis::Y }) {
        if (point[axis] < drawn.min[axis])
            on_board[axis] = std::min(on_board[axis], -1);
        else if (point[axis] >= drawn.max[axis])
            on_board[axis] = std::max(on_board[axis], board[axis]);
    }
    return on_board;
}

// The painting's stretch over `area`, asked the other way round, and carried on beyond what it draws.
IntPair kbApplication::stretched_point(IntPair point, const ClipRect& area) const
{
    return stretched_source_point(area.min, area.size(), {}, form_size(), point);
}

// The flat zoom shows the board, drawn over `area`, in the keyboard window and, while it is there, in the
// magnifier's strip above it. The window may be larger than the board, but nothing is drawn beyond it.
ClipRect kbApplication::drawn_board_area(const ClipRect& area) const
{
    const int strip = is_magnifying() ? zoom_window_size().y : 0;
    return area.intersected({ { 0, -strip }, form_size() });
}

// An enlarged board moves the press point along with it, so a stroke is measured there, as the pen's way
// through the stretch, also where it has left what is drawn. On any other board it is the stylus's own way on
// the screen, which a shrunk board would otherwise multiply.
IntPair kbApplication::stroke_travel(IntPair smoothed) const
{
    if (!paints_flat_zoom() || zoom_ <= 1.0)
        return smoothed - press_point;
    const ClipRect area = flat_zoom_area();
    return stretched_point(smoothed, area) - stretched_point(press_point, area);
}

void kbApplication::record_sample(const StrokeSample& sample)
{
    history.push_front(sample);
    while (history.size() > 1
        && (sample.tick - history.back().tick) / MILLISECONDS_PER_SECOND
            >= zoom_settings.last_movement_ignore)
        history.pop_back();
}

void kbApplication::on_key_changed()
{
    // A toggle key that the stylus has left shows its own state again.
    show_toggle_keys(form_.current_key());
    if (form_.current_key() == KeyboardForm::NO_KEY)
        return;

    repeat_clock.restart();
    if (std::exchange(repeating, false) && zoom_ > 1.0)
        show_magnifier();
}

// A stylus slips as it is lifted, so the key is the one that it was on a moment before the lift. A stylus
// that has rested for that moment has not slipped, and lifts from where it rests. That is where it was told
// to be, not where the smoothing had it, which trails a quick move for longer than the moment.
void kbApplication::on_stylus_up()
{
    if (!pointer_tracker.held())
        return;
    // A pen that had not moved yet was on the key that it came down on, however the board has moved since.
    const StrokeSample& before = sample_before_lift();
    form_.track_pointer(event_at(before.still ? press_point : point_on_board(before.pen)));
}

const kbApplication::StrokeSample& kbApplication::sample_before_lift() const
{
    const DWORD now = GetTickCount();
    const auto is_recent = [&](const StrokeSample& sample) {
        return (now - sample.tick) / MILLISECONDS_PER_SECOND < zoom_settings.last_movement_ignore;
    };
    const auto oldest_recent = std::find_if(history.rbegin(), history.rend(), is_recent);
    return oldest_recent != history.rend() ? *oldest_recent : history.front();
}

void kbApplication::on_stylus_release()
{
    if (!pointer_tracker.held())
        return;

    if (zoom_ == usable_zoom_scale(zoom_settings)) {
        ++full_zoom_count;
        pause_clock.restart();
    }
    end_press();

    const double duration = press_clock.elapsed();
    press_durations = { press_durations[1], press_durations[2], duration };
    if (!detect_stroke(duration))
        press_current_key();
}

// The form keeps its current key.
void kbApplication::end_press()
{
    const PointerEvent release;
    KillTimer(main_window(), FEED_TIMER);
    pointer_tracker.on_pointer(release);
    form_.press_pointer(release);
    show_toggle_keys();
    zoom_ = 1.0;
}

bool kbApplication::detect_stroke(double press_seconds)
{
    const auto name = recognise_stroke(travel, press_seconds, zoom_settings);
    if (name)
        process_key(form_.key_index(*name), *name);
    return name.has_value();
}

void kbApplication::on_timer(Timer& timer)
{
    if (&timer != &repeat_timer || !pointer_tracker.held())
        return;
    // This is called from the window procedure of the scheduler.
    guarded([&] {
        // A settings key that has taken an arrow's place would start the settings program again and again.
        if (repeat_clock.elapsed() > zoom_settings.repeat_delay && form_.is_repeatable(layout)
            && !is_settings_key(form_.current_key()))
            repeat_key();
        repeat_timer.start(usable_repeat_interval(zoom_settings));
    });
}

// The magnifier goes, so that the user sees what the key does to the text.
void kbApplication::repeat_key()
{
    if (!std::exchange(repeating, true)) {
        restore_background();
        hide_magnifier();
    }
    press_current_key();
}

}

// How a VListWidget tells a tap on an entry from a drag and a fling.

#include "ui/vlist_widget.h"

#include "ui/widget_ref.h"

namespace tarvesk {

namespace {

constexpr double FASTEST_FLING = 2000.0; // Pixels per second.

PointerEvent event_for_item(IntPair local, const PointerEvent& event)
{
    return { .x = local.x, .y = local.y, .time = event.time, .down = event.down };
}

}

bool VListWidget::on_pointer_button(const PointerEvent& event)
{
    mark_redraw();
    if (event.cancel && !event.down) {
        abandon_gesture();
        return true;
    }

    tracker.on_pointer(event);
    if (event.down)
        press_item(event);
    else if (pressed_item)
        lift_from_item(event);
    else
        fling();
    return true;
}

// A press on a moving list only holds it.
void VListWidget::press_item(const PointerEvent& event)
{
    const WidgetRef<> self(*this);
    release_pressed();
    if (!self || velocity_ != 0)
        return;
    const Hit hit = item_at(event.point());
    if (!hit.item)
        return;

    pressed_item = hit.item;
    const PointerEvent press = event_for_item(hit.local, event);
    last_event = press;
    const bool consumed = pressed_item->on_pointer_button(press);
    if (self && pressed_item && !consumed)
        update_item_state(*pressed_item);
}

void VListWidget::lift_from_item(const PointerEvent& event)
{
    velocity_ = 0.0;
    const Hit hit = item_at(event.point());
    if (hit.item != pressed_item) {
        release_pressed();
        return;
    }
    if (hit.item->has_capture()) {
        pressed_item = nullptr;
        hit.item->on_pointer_button(event_for_item(hit.local, event));
        return;
    }

    const WidgetRef<> self(*this);
    provider->on_item_activated(*this, hit.item->index());
    if (self)
        release_pressed();
}

// Past either end there is no fling, and the spring takes over.
void VListWidget::fling()
{
    const bool overscrolled =
        (starts_with_first() && past_top() > 0) || (ends_with_last() && past_bottom(content_height) > 0);
    velocity_ = overscrolled ? 0.0 : clamp_double(-tracker.vy(), -FASTEST_FLING, FASTEST_FLING);
}

void VListWidget::on_pointer_move(const PointerEvent& event)
{
    tracker.add_sample(event);
    if (!tracker.held() || size().y == 0)
        return;

    drag_by(tracker.last_delta().y);
    last_event.time = event.time;
    mark_redraw();
    if (tracker.hold_time() < 0)
        release_pressed();
}

// Pulled past an end, the content follows ever more slowly, and not at all from half the list's height on.
void VListWidget::drag_by(int distance)
{
    const double resistance = 2.0 * overscroll_towards(distance, content_height) / size().y;
    offset_ += distance * std::max(0.0, 1.0 - resistance);
    clamp_offset();
}

// Ends the press on an entry without a click. A listener inside the entry may run.
void VListWidget::release_pressed()
{
    VListItem* item = std::exchange(pressed_item, nullptr);
    if (!item)
        return;
    update_item_state(*item);
    item->on_pointer_button(
        { .x = last_event.x, .y = last_event.y, .time = last_event.time, .cancel = true });
}

// For a press that the user does not get to finish: it neither activates an entry nor flings the list.
void VListWidget::abandon_gesture()
{
    tracker = {};
    release_pressed();
}

}

// What moves in a VListWidget from frame to frame: the heights of the entries, the glide and the spring.

#include "ui/vlist_widget.h"

#include "ui/widget_ref.h"

#include <cmath>

namespace tarvesk {

namespace {

// In pixels per second.
constexpr double RESIZE_SPEED = 200.0;
constexpr double SPRING_SPEED = 400.0;

// Friction takes this much speed each second: a fixed amount, and a multiple of the speed itself.
constexpr double FIXED_FRICTION = 9.0;
constexpr double FRICTION_PER_SPEED = 2.0;
constexpr double HELD_FRICTION_FACTOR = 5.0;

// And this much more for each pixel that the content has run past its end.
constexpr double FRICTION_PER_OVERSCROLL = 50.0;

}

void VListWidget::tick(double dt)
{
    const double old_offset = offset_;
    const double old_content_height = content_height;

    tracker.tick(dt);
    const bool resized = animate_items(dt);
    glide(dt);
    brake(dt);
    spring_back(dt);

    // The entry may have slid away under a resting stylus. Its handler may destroy the list.
    const WidgetRef<> self(*this);
    if (tracker.held() && item_at(tracker.start().point()).item != pressed_item)
        release_pressed();
    if (!self)
        return;

    if (grow && content_height != old_content_height)
        invalidate_layout();
    if (effectively_visible() && (resized || offset_ != old_offset || any_item_dirty()))
        mark_redraw();
}

// The entry that stays in place while others change their height.
int VListWidget::anchor_index() const
{
    if (pressed_item)
        return pressed_item->index();
    return selected_index != NO_SELECTION ? selected_index : top_index + 1;
}

// Answers whether any entry's shown height changed.
bool VListWidget::animate_items(double dt)
{
    const double step = dt * RESIZE_SPEED;
    const int anchor = anchor_index();
    int previous_index = top_index;
    bool resized = false;

    content_height = 0.0;
    for (auto entry = items_.begin(); entry != items_.end();) {
        VListItem& item = **entry;
        const double old_height = item.shown_height();
        item.tick(dt);

        bool gone = false;
        if (item.is_removed()) {
            gone = collapse_item(item, step, previous_index < anchor);
        } else {
            resize_item(item, step, anchor);
            previous_index = item.index();
        }
        resized = resized || item.shown_height() != old_height;
        content_height += item.shown_pixels();
        entry = gone ? items_.erase(entry) : entry + 1;
    }
    return resized;
}

// An entry above the anchor grows upwards, the anchor around its middle, and the rest downwards.
void VListWidget::resize_item(VListItem& item, double step, int anchor)
{
    const double old_height = item.shown_height();
    item.place_item(size().x);
    approach(item.shown_height_, item.size().y, step);

    const double growth = item.shown_height() - old_height;
    if (item.index() < anchor)
        offset_ -= growth;
    else if (item.index() == anchor)
        offset_ -= growth / 2;
}

// Answers whether nothing is left of the entry.
bool VListWidget::collapse_item(VListItem& item, double step, bool above_anchor)
{
    const double old_height = item.shown_height();
    if (approach(item.shown_height_, 0.0, step))
        return true;
    if (above_anchor) {
        // Keeping the anchor in place must not open a gap above the very first entry.
        const double lost = old_height - item.shown_height();
        offset_ += starts_with_first() ? clamp_double(-offset_, 0.0, lost) : lost;
    }
    return false;
}

// The height that the built entries are heading for.
double VListWidget::full_height() const
{
    double height = 0.0;
    for (const auto& item : items_)
        height += item->is_removed() ? item->shown_pixels() : item->size().y;
    return height;
}

void VListWidget::glide(double dt)
{
    offset_ += velocity_ * dt;
    clamp_offset();
    rebuild();
    if (items_.empty())
        offset_ = velocity_ = 0.0;
    clamp_offset();
}

void VListWidget::brake(double dt)
{
    const double speed = abs_double(velocity_);
    double friction = FIXED_FRICTION + FRICTION_PER_SPEED * speed;
    if (tracker.held() && !pressed_item)
        friction *= HELD_FRICTION_FACTOR;
    if (const double past = overscroll_towards(velocity_, full_height()); past > 0)
        friction += (past + 1) * FRICTION_PER_OVERSCROLL;
    velocity_ = std::copysign(std::max(0.0, speed - friction * dt), velocity_);
}

void VListWidget::spring_back(double dt)
{
    if (tracker.held() || velocity_ != 0)
        return;
    const double height = full_height();
    if (starts_with_first() && past_top() >= 0)
        approach(offset_, scroll_border_min, dt * SPRING_SPEED);
    else if (ends_with_last() && past_bottom(height) >= 0)
        approach(offset_, offset_at_end(height), dt * SPRING_SPEED);
}

// A growing list stops dead at its ends. When it has room to spare, the top wins.
void VListWidget::clamp_offset()
{
    if (!grow)
        return;
    if (ends_with_last() && past_bottom(content_height) > 0) {
        offset_ = offset_at_end(content_height);
        velocity_ = 0.0;
    }
    if (starts_with_first() && past_top() > 0) {
        offset_ = scroll_border_min;
        velocity_ = 0.0;
    }
}

// How far content of that height has gone past the end that lies in its direction of travel, if at all.
double VListWidget::overscroll_towards(double direction, double height) const
{
    if (direction > 0 && starts_with_first())
        return std::max(0.0, past_top());
    if (direction < 0 && ends_with_last())
        return std::max(0.0, past_bottom(height));
    return 0.0;
}

bool VListWidget::any_item_dirty() const
{
    return std::ranges::any_of(
        items_, [](const auto& item) { return item->needs_redraw() || item->layout_dirty(); });
}

}

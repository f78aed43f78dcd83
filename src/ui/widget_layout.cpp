// How a Widget measures itself and places its children.

#include "ui/widget.h"
#include "ui/widget_ref.h"

namespace tarvesk {

Anchor Widget::anchor(Axis axis) const
{
    return { axis == Axis::X ? anchor_x : anchor_y, border_min_[axis], border_max_[axis] };
}

Measure Widget::measured(Axis axis)
{
    std::optional<Measure>& kept = measures[static_cast<size_t>(axis)];
    if (kept)
        return *kept;

    Measure measure;
    if (axis == Axis::X)
        measure_x(measure);
    else
        measure_y(measure);
    return kept.emplace(Measure { limit_coordinate(measure.preferred), limit_coordinate(measure.minimum) });
}

void Widget::measure_children(Axis axis, Measure& measure)
{
    measure.raise_to(design_size_[axis], design_size_[axis]);
    for (const auto& child : children_) {
        const auto [preferred, minimum] = child->measured(axis);
        const int need = anchored_need(child->anchor(axis), preferred);
        measure.raise_to(need, need - (preferred - minimum));
    }
}

void Widget::place(Axis axis, int position, int size)
{
    position = limit_coordinate(position);
    size = limit_coordinate(size);
    if (position == position_[axis] && size == size_[axis] && !layout_dirty_)
        return;

    position_[axis] = position;
    size_[axis] = size;
    layout_dirty_ = axis == Axis::X;
    needs_redraw_ = true;

    // The listener may destroy this widget, or any other.
    if (listener_) {
        const WidgetRef<> self(*this);
        if (axis == Axis::X)
            listener_->on_width_changed(*this, size);
        else
            listener_->on_height_changed(*this, size);
        if (!self)
            return;
    }
    if (axis == Axis::X)
        arrange_x();
    else
        arrange_y();
}

void Widget::lay_out(IntPair position, IntPair size)
{
    const WidgetRef<> self(*this);
    set_x(position.x, size.x);
    if (self)
        set_y(position.y, size.y);
}

void Widget::arrange_children(Axis axis)
{
    visit_children([&](Widget& child) {
        const Anchor anchor = child.anchor(axis);
        const int size = anchored_size(anchor, child.measured(axis).preferred, size_[axis]);
        child.place(axis, position_[axis] + anchored_offset(anchor, size, size_[axis]), size);
    });
}

void Widget::invalidate_layout()
{
    for (Widget* widget = this; widget; widget = widget->parent_) {
        widget->measures = {};
        widget->layout_dirty_ = true;
    }
}

bool Widget::hit_test(IntPair point) const
{
    const IntPair end = position_ + size_;
    return point.x >= position_.x && point.x < end.x && point.y >= position_.y && point.y < end.y;
}

}

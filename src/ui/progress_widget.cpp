#include "ui/progress_widget.h"

#include <cmath>

namespace tarvesk {

void ProgressWidget::load(const Properties& skin, const SkinNode* node)
{
    Widget::load(skin, node);
    line = find(u"#line");
    // The progress alone sizes its line, so nobody else listens to it.
    if (line)
        line->set_listener(nullptr);
}

void ProgressWidget::set_value(double value)
{
    value = std::isnan(value) ? 0.0 : clamp_double(value, 0.0, 1.0);
    if (value == value_)
        return;
    value_ = value;
    invalidate_layout();
}

void ProgressWidget::arrange_line(Axis axis)
{
    if (!line)
        return;
    const Anchor anchor = line->anchor(axis);
    const int room = anchored_size(anchor, line->measured(axis).preferred, size()[axis]);
    const int extent = truncate_to_int(room * value_);
    line->place(axis, position()[axis] + anchored_offset(anchor, extent, size()[axis]), extent);
}

Widget& create_progress_widget(Widget& parent)
{
    return parent.make_child<ProgressWidget>();
}

}

// The skin type "progress": gives its descendant "#line" a fraction of the room that it would otherwise
// have, on both axes. It places no other child.
#pragma once

#include "ui/widget.h"

namespace tarvesk {

class ProgressWidget : public Widget {
public:
    explicit ProgressWidget(Widget& parent)
        : Widget(parent)
    {
    }

    void load(const Properties& skin, const SkinNode* node) override;

    // Cut to the range from 0 to 1.
    void set_value(double value);
    double value() const { return value_; }

protected:
    void arrange_x() override { arrange_line(Axis::X); }
    void arrange_y() override { arrange_line(Axis::Y); }

private:
    void arrange_line(Axis axis);

    double value_ = 0.0;
    Widget* line = nullptr;
};

Widget& create_progress_widget(Widget& parent);

}

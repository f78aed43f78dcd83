// The skin types "htable" and "vtable", which set their visible children in a row or a column.
//
// Each child gets its minimum first. Room beyond that brings the children up to their preferred sizes, and
// what is then left goes to those with a "table_ratio". The other axis is laid out as in any widget.
#pragma once

#include "ui/widget.h"

namespace tarvesk {

class TableWidget : public Widget {
protected:
    explicit TableWidget(Widget& parent)
        : Widget(parent)
    {
    }

    void measure_cells(Axis axis, Measure& measure);
    void arrange_cells(Axis axis);
};

class HTableWidget : public TableWidget {
public:
    explicit HTableWidget(Widget& parent)
        : TableWidget(parent)
    {
    }

protected:
    void measure_x(Measure& measure) override { measure_cells(Axis::X, measure); }
    void arrange_x() override { arrange_cells(Axis::X); }
};

class VTableWidget : public TableWidget {
public:
    explicit VTableWidget(Widget& parent)
        : TableWidget(parent)
    {
    }

protected:
    void measure_y(Measure& measure) override { measure_cells(Axis::Y, measure); }
    void arrange_y() override { arrange_cells(Axis::Y); }
};

Widget& create_htable_widget(Widget& parent);
Widget& create_vtable_widget(Widget& parent);

}

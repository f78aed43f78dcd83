// Is told when a widget is given its place, before the widget arranges its children.
#pragma once

namespace tarvesk {

class Widget;

class WidgetListener {
public:
    virtual ~WidgetListener() = default;

    virtual void on_width_changed(Widget&, int) { }
    virtual void on_height_changed(Widget&, int) { }
};

}

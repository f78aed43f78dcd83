// Is told of a button's presses, clicks and drags. A handler may destroy the button.
#pragma once

#include "core/int_pair.h"
#include "ui/widget_listener.h"

namespace tarvesk {

class ButtonWidget;

struct ButtonEvent {
    IntPair point;

    // For on_press: the change was cancelled, or the button is disabled. For on_click: always true.
    bool flag = false;
};

struct ButtonDrag {
    IntPair point;
    IntPair delta;

    // The listener may leave here what it did not use of the delta, and gets it back in the next one.
    IntPair carry;
};

class ButtonListener : public virtual WidgetListener {
public:
    // After the on_press of a release inside the button that was not cancelled.
    virtual void on_click(ButtonWidget& button, const ButtonEvent& event) = 0;

    // Both when the button goes down and when it comes up.
    virtual void on_press(ButtonWidget&, const ButtonEvent&) { }

    // Wherever the stylus moves while it holds the button.
    virtual void on_drag(ButtonWidget&, ButtonDrag&) { }
};

}

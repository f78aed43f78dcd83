// Is told of a checkbox's clicks and changes of state. A handler may destroy the checkbox.
#pragma once

#include "ui/button_listener.h"

namespace tarvesk {

class CheckboxWidget;

struct CheckboxChange {
    bool by_click = false;
};

class CheckboxListener : public virtual WidgetListener {
public:
    // Advances the checkbox to its next state. A listener that overrides this decides for itself.
    virtual void on_click(CheckboxWidget& checkbox, const ButtonEvent& event);

    virtual void on_state_changed(CheckboxWidget& checkbox, const CheckboxChange& change) = 0;
};

}

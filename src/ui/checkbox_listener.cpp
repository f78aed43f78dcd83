#include "ui/checkbox_listener.h"

#include "ui/checkbox_widget.h"

namespace tarvesk {

void CheckboxListener::on_click(CheckboxWidget& checkbox, const ButtonEvent&)
{
    checkbox.next_state(true);
}

}

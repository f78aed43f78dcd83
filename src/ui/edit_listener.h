// Is told after the text of an edit was set or changed. It may destroy the edit.
#pragma once

#include "ui/widget_listener.h"

namespace tarvesk {

class EditWidget;

class EditListener : public virtual WidgetListener {
public:
    virtual void on_text_changed(EditWidget& edit) = 0;
};

}

// What edits, lists and menus ask of the application that shows them. The keyboard has none, so a widget
// must also work while `current` is null.
#pragma once

#include "core/non_copyable.h"
#include "graphics/screen_info.h"

namespace tarvesk {

class EditWidget;
class RootWidget;

class WidgetHost : NonCopyable {
public:
    static WidgetHost* current() { return current_; }

    virtual ScreenInfo work_area() const = 0;

    // The edit over which the system's edit control lies. An edit that is hidden or destroyed while it has
    // the focus must give it up, by setting null.
    virtual EditWidget* focused_edit() const = 0;
    virtual void set_focus_edit(EditWidget* edit) = 0;

    // Keeps the control over the edit; does nothing for one that is not focused.
    virtual void move_edit_overlay(EditWidget& edit) = 0;

    // The stack of screens. A popup is shown over a dimmed picture of what lies below it.
    virtual void show_container(RootWidget& root, bool popup) = 0;
    virtual bool close_container(RootWidget& root) = 0;

    // Lays the root out over the work area.
    virtual void fit_container(RootWidget& root) = 0;

protected:
    WidgetHost() { current_ = this; }
    ~WidgetHost() { current_ = nullptr; }

private:
    static inline WidgetHost* current_ = nullptr;
};

}

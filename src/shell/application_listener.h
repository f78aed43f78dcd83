// What the application tells its main form.
#pragma once

#include "ui/key_code.h"

#include <string>

namespace tarvesk {

class RootWidget;

class ApplicationListener {
public:
    virtual ~ApplicationListener() = default;

    // The program was started a second time. By default this copy comes to the front.
    virtual void on_command_line(const std::u16string& text);

    // False keeps the main window open.
    virtual bool on_close_query() { return true; }

    virtual void on_container_shown(RootWidget&) { }

    // The container is still on the stack.
    virtual void on_container_closed(RootWidget&) { }

    // The screen's size, orientation or density has changed.
    virtual void on_resolution_changed() { }

    virtual void on_help() { }
    virtual void on_deactivated() { }
    virtual void on_activated() { }

    // True keeps the key from the screens.
    virtual bool on_key(const KeyEvent&) { return false; }
};

}

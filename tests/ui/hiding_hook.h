// A child that does something when it is hidden, such as destroying what it is in.
#pragma once

#include "ui/widget.h"

#include <functional>
#include <utility>

namespace tarvesk::test {

struct HidingHook final : Widget {
    explicit HidingHook(Widget& parent)
        : Widget(parent)
    {
    }

    void on_visible_changed(bool effective) override
    {
        Widget::on_visible_changed(effective);
        if (!effective && action)
            std::exchange(action, {})();
    }

    std::function<void()> action;
};

}

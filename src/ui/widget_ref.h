// A pointer to a widget that turns null when the widget is destroyed. Code that calls a listener, which may
// destroy anything, holds one of these if it has more to do afterwards.
#pragma once

#include "ui/widget.h"

namespace tarvesk {

template<typename Kind = Widget>
class WidgetRef {
public:
    explicit WidgetRef(Kind& widget)
        : widget(&widget)
        , lifetime(widget.lifetime())
    {
    }

    Kind* get() const { return lifetime.expired() ? nullptr : widget; }
    explicit operator bool() const { return get() != nullptr; }

private:
    Kind* widget;
    std::weak_ptr<const void> lifetime;
};

}

// A window class that stays registered while the object lives, and no longer: a class left behind
// would point into a library that may be unloaded.
#pragma once

#include "core/non_copyable.h"
#include "platform/windows.h"

#include <string>
#include <utility>

namespace tarvesk {

class WindowClass : NonCopyable {
public:
    WindowClass(std::u16string name, HINSTANCE instance)
        : name_(std::move(name))
        , instance(instance)
    {
    }
    ~WindowClass() { unregister(); }

    const char16_t* name() const { return name_.c_str(); }

    bool register_with(WNDPROC procedure, UINT style = 0, HICON icon = nullptr, HCURSOR cursor = nullptr)
    {
        const WNDCLASS description = { style, procedure, instance, icon, cursor, name() };
        registered = RegisterClass(&description);
        return registered;
    }

    void unregister()
    {
        if (std::exchange(registered, false))
            UnregisterClass(name(), instance);
    }

private:
    std::u16string name_;
    HINSTANCE instance;
    bool registered = false;
};

}

// A plain window class that stays registered while the object lives, and no longer: a class left behind
// would point into a library that may be unloaded.
#pragma once

#include "core/non_copyable.h"
#include "platform/windows.h"

#include <utility>

namespace tarvesk {

class WindowClass : NonCopyable {
public:
    WindowClass(const char16_t* name, HINSTANCE instance)
        : name_(name)
        , instance(instance)
    {
    }
    ~WindowClass() { unregister(); }

    const char16_t* name() const { return name_; }

    bool register_with(WNDPROC procedure)
    {
        const WNDCLASS description = {
            .lpfnWndProc = procedure, .hInstance = instance, .lpszClassName = name_
        };
        registered = RegisterClass(&description);
        return registered;
    }

    void unregister()
    {
        if (std::exchange(registered, false))
            UnregisterClass(name_, instance);
    }

private:
    const char16_t* name_;
    HINSTANCE instance;
    bool registered = false;
};

}

// Borrows the device context of a window, or of the screen, for as long as it lives.
#pragma once

#include "core/non_copyable.h"
#include "platform/windows.h"

namespace tarvesk {

class ScopedDeviceContext : NonCopyable {
public:
    // No window means the screen.
    explicit ScopedDeviceContext(HWND window = nullptr)
        : window(window)
        , context(GetDC(window))
    {
    }

    ~ScopedDeviceContext()
    {
        if (context)
            ReleaseDC(window, context);
    }

    // Null when the window is gone.
    HDC get() const { return context; }

private:
    HWND window;
    HDC context;
};

}

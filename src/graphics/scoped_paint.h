// Brackets the painting of a window for as long as it lives.
#pragma once

#include "core/non_copyable.h"
#include "platform/windows.h"

namespace tarvesk {

class ScopedPaint : NonCopyable {
public:
    explicit ScopedPaint(HWND window)
        : window(window)
    {
        BeginPaint(window, &paint);
    }
    ~ScopedPaint() { EndPaint(window, &paint); }

    const PAINTSTRUCT& get() const { return paint; }

private:
    HWND window;
    PAINTSTRUCT paint;
};

}

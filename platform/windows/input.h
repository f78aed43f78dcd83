// The queue of stylus and key events, and their way to a window.
#pragma once

#include "windows/message_filter.h"

#include <optional>

namespace platform {

// An event as the screen reported it. Which window gets it depends on the capture and the focus at the time
// when it is retrieved.
struct Input {
    HWND top_level = nullptr;
    UINT message = 0;
    POINT point = {};
    BYTE virtual_key = 0;
    char16_t character = 0;
    bool repeated = false;
    DWORD time = 0;
};

// Events that no window is there to receive are dropped. Removing a tap activates its window.
std::optional<MSG> next_input(const MessageFilter& filter, bool remove);

}

// Which messages a call of GetMessage or PeekMessage asks for.
#pragma once

#include "platform/messages.h"

namespace platform {

struct MessageFilter {
    HWND window = nullptr;
    UINT first = 0;
    UINT last = 0;

    bool accepts(UINT message) const
    {
        return (first == 0 && last == 0) || (message >= first && message <= last);
    }
    bool accepts(const MSG& message) const
    {
        return (!window || message.hwnd == window) && accepts(message.message);
    }
};

}

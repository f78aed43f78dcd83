// The source of GetTickCount and Sleep, which the memory screen replaces.
#pragma once

#include "platform/types.h"

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;

    virtual DWORD ticks() = 0;
    virtual void sleep(DWORD milliseconds) = 0;
};

// Null brings the host's clock back.
void use_clock(Clock* clock);

}

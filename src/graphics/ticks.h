// The clock by which frames are timed.
#pragma once

#include "platform/system.h"

namespace tarvesk {

// In milliseconds. It wraps around, so only differences mean anything.
inline DWORD get_ticks()
{
    return GetTickCount();
}

}

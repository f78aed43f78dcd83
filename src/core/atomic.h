// The counter operations behind every shared count. The two changes answer the new value.
#pragma once

#include "platform/synchronization.h"

#include <atomic>

namespace tarvesk {

inline int atomic_increment(int* counter)
{
    return InterlockedIncrement(counter);
}

inline int atomic_decrement(int* counter)
{
    return InterlockedDecrement(counter);
}

// A counter that other threads change is read as one too, or the read may see a change half made.
inline int atomic_read(const int* counter)
{
    return std::atomic_ref(*const_cast<int*>(counter)).load();
}

}

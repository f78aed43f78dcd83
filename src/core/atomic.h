// The counter operations behind every shared count. Both answer the new value.
#pragma once

#include "platform/synchronization.h"

namespace tarvesk {

inline int atomic_increment(int* counter)
{
    return InterlockedIncrement(counter);
}

inline int atomic_decrement(int* counter)
{
    return InterlockedDecrement(counter);
}

}

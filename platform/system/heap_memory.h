// Blocks of the process heap that the platform hands to a caller, who frees them with HeapFree.
#pragma once

#include "platform/types.h"

namespace platform {

// Null for a heap other than the process's, or when no memory is left.
void* allocate_on_heap(HANDLE heap, std::size_t size);

}

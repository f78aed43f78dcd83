// Memory that the platform allocates and its caller frees.
#pragma once

#include "platform/types.h"

PLATFORM_API HANDLE GetProcessHeap();
PLATFORM_API BOOL HeapFree(HANDLE heap, DWORD flags, void* block);

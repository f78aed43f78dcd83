// Memory that the platform allocates and its caller frees.
#pragma once

#include "platform/types.h"

PLATFORM_API HANDLE GetProcessHeap();

// Null on failure.
PLATFORM_API void* HeapAlloc(HANDLE heap, DWORD flags, std::size_t size);
PLATFORM_API BOOL HeapFree(HANDLE heap, DWORD flags, void* block);

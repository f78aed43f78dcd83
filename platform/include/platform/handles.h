// What files, mutexes and processes have in common: a handle that is closed with one call.
#pragma once

#include "platform/types.h"

inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(std::intptr_t { -1 });

PLATFORM_API BOOL CloseHandle(HANDLE handle);

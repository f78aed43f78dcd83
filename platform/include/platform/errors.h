// The reason why the calling thread's last platform call failed.
#pragma once

#include "platform/types.h"

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_PATH_NOT_FOUND = 3;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_NO_MORE_FILES = 18;
constexpr LONG ERROR_WRITE_FAULT = 29;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_NO_MORE_ITEMS = 259;
constexpr LONG ERROR_NO_SYSTEM_RESOURCES = 1450;

// Read it before the next platform call on the thread, which may replace it. The codes above are
// signed, but none is negative, so comparing them with this DWORD works.
PLATFORM_API DWORD GetLastError();
PLATFORM_API void SetLastError(DWORD error);

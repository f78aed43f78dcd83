// The tick counter and what kind of device this is.
#pragma once

#include "platform/types.h"

using LANGID = WORD;

constexpr UINT SPI_GETPLATFORMTYPE = 257;

struct OSVERSIONINFO {
    DWORD dwOSVersionInfoSize = 0;
    DWORD dwMajorVersion = 0;
};

// Milliseconds since the system started; wraps around after 49 days.
PLATFORM_API DWORD GetTickCount();
PLATFORM_API void Sleep(DWORD milliseconds);

PLATFORM_API BOOL GetVersionEx(OSVERSIONINFO* version);

// Follows the user's locale.
PLATFORM_API LANGID GetSystemDefaultLangID();

constexpr WORD PRIMARYLANGID(LANGID language)
{
    return language & 0x3FF;
}

// SPI_GETPLATFORMTYPE writes TARVESK_PLATFORM_TYPE ("PocketPC" when unset) into a wide buffer of
// `size` bytes.
PLATFORM_API BOOL SystemParametersInfo(UINT action, UINT size, void* data, UINT flags);

// Letter case and character classes by Unicode, whatever the user's locale, and the conversion to the
// device's ANSI code page.
#pragma once

#include "platform/types.h"

constexpr UINT CP_ACP = 0;
constexpr DWORD WC_COMPOSITECHECK = 0x200;

PLATFORM_API DWORD CharLowerBuff(LPWSTR text, DWORD length);
PLATFORM_API DWORD CharUpperBuff(LPWSTR text, DWORD length);

// The device C library's white-space and digit classes.
PLATFORM_API bool IsCharSpace(WCHAR character);
PLATFORM_API bool IsCharDigit(WCHAR character);

// Answers the number of bytes written, 0 on failure.
PLATFORM_API int WideCharToMultiByte(UINT code_page, DWORD flags, LPCWSTR text, int length, char* bytes,
    int capacity, const char* default_character, BOOL* used_default);

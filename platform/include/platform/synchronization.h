// Locks and counters within a process, and named mutexes between the processes of a device.
#pragma once

#include "platform/handles.h"

#include <mutex>
#include <optional>

constexpr DWORD INFINITE = 0xFFFFFFFF;

constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

struct CRITICAL_SECTION {
    std::optional<std::recursive_mutex> lock;
};

PLATFORM_API void InitializeCriticalSection(CRITICAL_SECTION* section);
PLATFORM_API void DeleteCriticalSection(CRITICAL_SECTION* section);
PLATFORM_API void EnterCriticalSection(CRITICAL_SECTION* section);
PLATFORM_API void LeaveCriticalSection(CRITICAL_SECTION* section);

// Both answer the new value.
PLATFORM_API LONG InterlockedIncrement(LONG* counter);
PLATFORM_API LONG InterlockedDecrement(LONG* counter);

// Creates or opens the mutex of that name; null on failure. It is released when its owner's process ends.
PLATFORM_API HANDLE CreateMutex(void* security, BOOL initially_owned, LPCWSTR name);
// For a mutex or a change notification.
PLATFORM_API DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
PLATFORM_API BOOL ReleaseMutex(HANDLE mutex);

// The running process, and starting another one.
#pragma once

#include "platform/handles.h"

constexpr ULONG SEE_MASK_NOCLOSEPROCESS = 0x40;

struct SHELLEXECUTEINFO {
    DWORD cbSize = 0;
    ULONG fMask = 0;
    HWND hwnd = nullptr;
    LPCWSTR lpVerb = nullptr;
    LPCWSTR lpFile = nullptr;
    LPCWSTR lpParameters = nullptr;
    int nShow = 0;
    HANDLE hProcess = nullptr; // With SEE_MASK_NOCLOSEPROCESS: the caller closes it.
};

PLATFORM_API HANDLE GetCurrentProcess();
PLATFORM_API DWORD GetCurrentProcessId();

// Ends the current process at once; no destructor runs.
PLATFORM_API BOOL TerminateProcess(HANDLE process, UINT exit_code);

// Starts the program without a shell and leaves no zombie behind. Fails when it cannot be run.
PLATFORM_API BOOL ShellExecuteEx(SHELLEXECUTEINFO* request);

// Files and directory search. A path is a device path: '\' separates, letter case and doubled
// separators do not matter, and it never leads out of the device folder.
#pragma once

#include "platform/handles.h"

constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD FILE_SHARE_READ = 1;

constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;

constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD FILE_FLAG_RANDOM_ACCESS = 0x10000000;

constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;

constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;

constexpr DWORD MOVEFILE_REPLACE_EXISTING = 1;

constexpr DWORD FILE_NOTIFY_CHANGE_FILE_NAME = 0x01;
constexpr DWORD FILE_NOTIFY_CHANGE_SIZE = 0x08;
constexpr DWORD FILE_NOTIFY_CHANGE_LAST_WRITE = 0x10;
constexpr DWORD FILE_NOTIFY_CHANGE_ANY =
    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE;

struct FILETIME {
    DWORD dwLowDateTime = 0;
    DWORD dwHighDateTime = 0;
};

enum FILE_INFO_BY_NAME_CLASS { FileStatBasicByNameInfo };

// Of the platform's record, the fields that tell one version of a file from another. The times are in 100 ns
// steps since 1601.
struct FILE_STAT_BASIC_INFORMATION {
    std::int64_t FileId = 0;
    std::int64_t CreationTime = 0; // Zero where the host keeps none.
    std::int64_t LastWriteTime = 0;
    std::int64_t ChangeTime = 0; // Of the contents or of the record: any write, rename or time set.
    std::int64_t EndOfFile = 0;
    ULONG FileAttributes = 0;
    std::int64_t VolumeSerialNumber = 0;
};

struct WIN32_FIND_DATA {
    DWORD dwFileAttributes = 0;
    WCHAR cFileName[MAX_PATH] = {};
};

// Answers INVALID_HANDLE_VALUE on failure.
PLATFORM_API HANDLE CreateFile(LPCWSTR path, DWORD access, DWORD share_mode, void* security, DWORD creation,
    DWORD flags, HANDLE template_file);
PLATFORM_API BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* bytes_read, void* overlapped);
PLATFORM_API BOOL WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* written, void* overlapped);
PLATFORM_API DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distance_high, DWORD origin);
PLATFORM_API DWORD GetFileSize(HANDLE file, DWORD* size_high);
PLATFORM_API BOOL FlushFileBuffers(HANDLE file);
PLATFORM_API BOOL DeleteFile(LPCWSTR path);

// Only the basic level. A link answers for the file that it leads to; the volume and the file's number
// together name the file whatever its name.
PLATFORM_API BOOL GetFileInformationByName(
    LPCWSTR path, FILE_INFO_BY_NAME_CLASS level, void* information, ULONG information_size);

// The clock that files' times are told by.
PLATFORM_API void GetSystemTimeAsFileTime(FILETIME* now);

// Replaces the target in one step: a reader meets the old file or the new one.
PLATFORM_API BOOL MoveFileEx(LPCWSTR from, LPCWSTR to, DWORD flags);

// A handle that WaitForSingleObject finds signalled once a file in the folder has changed as the filter says,
// until FindNextChangeNotification takes the signal back. Only the folder itself is watched, not those below
// it. Answers INVALID_HANDLE_VALUE on failure, with ERROR_NO_SYSTEM_RESOURCES when the system allows no
// more watches.
PLATFORM_API HANDLE FindFirstChangeNotification(LPCWSTR folder, BOOL watch_subtree, DWORD filter);

// False once the folder itself has gone, or its name leads to another folder: the handle then stays signalled
// and sees nothing more.
PLATFORM_API BOOL FindNextChangeNotification(HANDLE notification);
PLATFORM_API BOOL FindCloseChangeNotification(HANDLE notification);

// The last component of the pattern may hold '*' and '?'. Answers INVALID_HANDLE_VALUE without a match.
PLATFORM_API HANDLE FindFirstFile(LPCWSTR pattern, WIN32_FIND_DATA* found);
PLATFORM_API BOOL FindNextFile(HANDLE search, WIN32_FIND_DATA* found);
PLATFORM_API BOOL FindClose(HANDLE search);

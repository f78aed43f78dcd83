// Where the device keeps its well-known folders.
#pragma once

#include "platform/com.h"

constexpr int CSIDL_PROGRAMS = 2;
constexpr int CSIDL_PERSONAL = 5;
constexpr int CSIDL_STARTUP = 7;
constexpr int CSIDL_STARTMENU = 11;
constexpr int CSIDL_WINDOWS = 36;
constexpr int CSIDL_PROGRAM_FILES = 38;

struct ITEMIDLIST;

// The caller frees the item list with CoTaskMemFree.
PLATFORM_API HRESULT SHGetSpecialFolderLocation(HWND owner, int folder, ITEMIDLIST** item_list);

// `path` has room for MAX_PATH characters.
PLATFORM_API BOOL SHGetPathFromIDList(const ITEMIDLIST* item_list, LPWSTR path);

// The integer, handle and geometry types that every platform call is written in.
#pragma once

#include <cstddef>
#include <cstdint>

// Marks what the platform library exports; everything else in it is hidden.
#define PLATFORM_API [[gnu::visibility("default")]]

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using WCHAR = char16_t;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;

// Other system headers define these two as macros of the same values.
#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

// A handle is a number that the platform looks up, never an address: a stale or null one makes the
// call fail.
using HANDLE = void*;
using HINSTANCE = struct ModuleHandle*;
using HWND = struct WindowHandle*;
using HDC = struct DeviceContextHandle*;
using HBRUSH = struct BrushHandle*;
using HFONT = struct FontObjectHandle*;
using HBITMAP = struct BitmapHandle*;
using HICON = struct IconHandle*;
using HCURSOR = struct CursorHandle*;
using HIMAGELIST = struct ImageListHandle*;

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

constexpr int MAX_PATH = 260;

struct POINT {
    LONG x = 0;
    LONG y = 0;

    bool operator==(const POINT&) const = default;
};

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;

    bool operator==(const SIZE&) const = default;
};

// `right` and `bottom` lie just outside the rectangle.
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;

    bool operator==(const RECT&) const = default;
};

constexpr WORD LOWORD(std::uintptr_t value)
{
    return static_cast<WORD>(value);
}

constexpr WORD HIWORD(std::uintptr_t value)
{
    return static_cast<WORD>(value >> 16);
}

constexpr DWORD MAKELONG(int low, int high)
{
    return static_cast<WORD>(low) | static_cast<DWORD>(static_cast<WORD>(high)) << 16;
}

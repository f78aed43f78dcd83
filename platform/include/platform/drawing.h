// Drawing through a device context: block transfer, brushes, fonts, text and bitmaps.
#pragma once

#include "platform/types.h"

using HGDIOBJ = void*;
using COLORREF = DWORD;

constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue)
{
    return red | green << 8 | blue << 16;
}

constexpr DWORD SRCCOPY = 0x00CC0020;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE CLEARTYPE_QUALITY = 5;
constexpr int LF_FACESIZE = 32;

constexpr UINT DT_LEFT = 0;
constexpr UINT DT_TOP = 0;
constexpr UINT DT_CENTER = 0x1;
constexpr UINT DT_RIGHT = 0x2;
constexpr UINT DT_VCENTER = 0x4;
constexpr UINT DT_BOTTOM = 0x8;
constexpr UINT DT_WORDBREAK = 0x10;
constexpr UINT DT_SINGLELINE = 0x20;
constexpr UINT DT_CALCRECT = 0x400;
constexpr UINT DT_NOPREFIX = 0x800;
constexpr UINT DT_END_ELLIPSIS = 0x8000;
constexpr UINT DT_WORD_ELLIPSIS = 0x40000;

struct LOGFONT {
    LONG lfHeight = 0; // Negative: the size of the em square in pixels.
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfCharSet = 0;
    BYTE lfQuality = 0;
    WCHAR lfFaceName[LF_FACESIZE] = {};
};

struct TEXTMETRIC {
    LONG tmHeight = 0;
    LONG tmDescent = 0;
};

// Whatever lies outside either context is left out.
PLATFORM_API BOOL BitBlt(
    HDC target, int x, int y, int width, int height, HDC source, int source_x, int source_y, DWORD operation);

PLATFORM_API HBRUSH CreateSolidBrush(COLORREF color);
PLATFORM_API int FillRect(HDC context, const RECT* rect, HBRUSH brush);

// A face that is not installed gives way to DejaVu Sans. Null for a size beyond 512 pixels.
PLATFORM_API HFONT CreateFontIndirect(const LOGFONT* description);

// Makes the faces of a font file available to this process, ahead of the installed ones.
PLATFORM_API int AddFontResource(LPCWSTR path);

PLATFORM_API HBITMAP LoadBitmap(HINSTANCE module, LPCWSTR resource);

// Selects a font and answers the previous one. A new context has the system font.
PLATFORM_API HGDIOBJ SelectObject(HDC context, HGDIOBJ font);
PLATFORM_API BOOL DeleteObject(HGDIOBJ object);

// Each answers the previous value.
PLATFORM_API COLORREF SetTextColor(HDC context, COLORREF color);
PLATFORM_API COLORREF SetBkColor(HDC context, COLORREF color);
PLATFORM_API int SetBkMode(HDC context, int mode);

PLATFORM_API BOOL GetTextMetrics(HDC context, TEXTMETRIC* metrics);

// `extents[i]` becomes the width of the characters 0..i. `fit` and `extents` may be null.
PLATFORM_API BOOL GetTextExtentExPoint(
    HDC context, LPCWSTR text, int length, int max_extent, int* fit, int* extents, SIZE* size);

// Draws inside the rectangle, or with DT_CALCRECT fits the rectangle to the text. Answers the text's height.
// Several lines are aligned vertically as one block, and '&' is always an ordinary character.
PLATFORM_API int DrawText(HDC context, LPCWSTR text, int length, RECT* rect, UINT format);

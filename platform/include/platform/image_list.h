// Lists of small pictures of one size with a transparent colour, as the panel button is drawn from.
#pragma once

#include "platform/drawing.h"

constexpr UINT ILC_MASK = 1;

PLATFORM_API HIMAGELIST ImageList_Create(int width, int height, UINT flags, int initial, int growth);
PLATFORM_API BOOL ImageList_Destroy(HIMAGELIST list);

// Adds the bitmap as one image, whose pixels of the mask colour are transparent. A bitmap of another
// size than the list's is cut or padded. Answers the image's index, or -1.
PLATFORM_API int ImageList_AddMasked(HIMAGELIST list, HBITMAP bitmap, COLORREF mask);

PLATFORM_API BOOL ImageList_GetIconSize(HIMAGELIST list, int* width, int* height);
PLATFORM_API BOOL ImageList_Draw(HIMAGELIST list, int index, HDC context, int x, int y, UINT style);

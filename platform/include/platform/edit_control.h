// The system's "Edit" window class. It asks its parent for colours with WM_CTLCOLOREDIT (wParam the
// device context, lParam the control, the answer a brush) and reports every change of its text with
// WM_COMMAND (EN_CHANGE in the high word of wParam, lParam the control).
#pragma once

#include "platform/types.h"

constexpr DWORD ES_MULTILINE = 0x04;
constexpr DWORD ES_AUTOVSCROLL = 0x40;
constexpr DWORD ES_AUTOHSCROLL = 0x80;

constexpr UINT EM_SETSEL = 0x00B1;
constexpr WORD EN_CHANGE = 0x0300;

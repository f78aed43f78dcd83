// Virtual-key codes, and the calls through which the input panel types into the focused program.
// Letters and digits have their upper-case ASCII codes.
#pragma once

#include "platform/types.h"

#include <optional>
#include <string>

constexpr BYTE VK_BACK = 0x08;
constexpr BYTE VK_TAB = 0x09;
constexpr BYTE VK_RETURN = 0x0D;
constexpr BYTE VK_SHIFT = 0x10;
constexpr BYTE VK_CONTROL = 0x11;
constexpr BYTE VK_MENU = 0x12;
constexpr BYTE VK_ESCAPE = 0x1B;
constexpr BYTE VK_SPACE = 0x20;
constexpr BYTE VK_PRIOR = 0x21;
constexpr BYTE VK_NEXT = 0x22;
constexpr BYTE VK_END = 0x23;
constexpr BYTE VK_HOME = 0x24;
constexpr BYTE VK_LEFT = 0x25;
constexpr BYTE VK_UP = 0x26;
constexpr BYTE VK_RIGHT = 0x27;
constexpr BYTE VK_DOWN = 0x28;
constexpr BYTE VK_INSERT = 0x2D;
constexpr BYTE VK_DELETE = 0x2E;
constexpr BYTE VK_APPS = 0x5D;
constexpr BYTE VK_F1 = 0x70;
constexpr BYTE VK_F2 = 0x71;
constexpr BYTE VK_F3 = 0x72;
constexpr BYTE VK_F4 = 0x73;
constexpr BYTE VK_F6 = 0x75;
constexpr BYTE VK_F7 = 0x76;
constexpr BYTE VK_F8 = 0x77;
constexpr BYTE VK_F9 = 0x78;

constexpr DWORD KEYEVENTF_KEYUP = 2;
constexpr DWORD KEYEVENTF_SILENT = 4;

constexpr UINT KeyStatePrevDownFlag = 0x40;
constexpr UINT KeyStateDownFlag = 0x80;
constexpr UINT KeyShiftNoCharacterFlag = 0x10000;

// Presses or releases a key. It has left the process when the call returns.
PLATFORM_API void keybd_event(BYTE virtual_key, BYTE scan_code, DWORD flags, DWORD extra);

// A key-down types those of the characters whose shift state lacks KeyShiftNoCharacterFlag, whatever
// the keymap. The window must be null, which stands for the one that has the focus.
PLATFORM_API BOOL PostKeybdMessage(HWND window, UINT virtual_key, UINT key_flags, UINT count,
    const UINT* shift_states, const UINT* characters);

namespace platform {

// Why no key can reach any program on this screen, for the user to read; nothing when keys can be sent.
PLATFORM_API std::optional<std::u16string> why_keys_cannot_be_sent();

}

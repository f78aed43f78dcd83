// The keys of a handheld as widgets know them, and the names by which skins and the log call them.
#pragma once

#include "core/output_stream.h"

#include <optional>

namespace tarvesk {

// clang-format off
enum class KeyCode {
    None, Shift, Ctrl, Alt, Left, Right, Up, Down, Esc, Enter, Space, Backspace, Del, Insert, Home, End,
    PageDown, PageUp, Tab, ContextMenu,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Star, Pound, CALL_MAKE, CALL_END, SLIDE, SOFT_LEFT, SOFT_RIGHT, VOLUME_UP, VOLUME_DOWN,
};
// clang-format on

struct KeyEvent {
    KeyCode code = KeyCode::None;
    bool pressed = false;
    bool first = true; // False only for a key-down that repeats while the key is held.
};

// The device's Back key arrives as Escape and becomes Backspace; its phone keys arrive as function keys.
KeyCode key_code_from_virtual_key(unsigned virtual_key);

std::optional<std::string_view> find_key_name(KeyCode code);

// Writes nothing for a code without a name.
OutputStream& write_key_name(OutputStream& out, KeyCode code);

// Letter case counts. An unknown name leaves `out` alone.
bool key_code_from_name(std::u16string_view name, KeyCode& out);

}

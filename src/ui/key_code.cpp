#include "ui/key_code.h"

#include "platform/keys.h"

namespace tarvesk {

namespace {

struct Key {
    KeyCode code;
    const char* name;
    unsigned virtual_key;
};

// The first key of the table has it, so looking it up gives None.
constexpr unsigned NO_VIRTUAL_KEY = 0;

constexpr Key KEYS[] = {
    { KeyCode::None, "None", NO_VIRTUAL_KEY },
    { KeyCode::Shift, "Shift", VK_SHIFT },
    { KeyCode::Ctrl, "Ctrl", VK_CONTROL },
    { KeyCode::Alt, "Alt", VK_MENU },
    { KeyCode::Left, "Left", VK_LEFT },
    { KeyCode::Right, "Right", VK_RIGHT },
    { KeyCode::Up, "Up", VK_UP },
    { KeyCode::Down, "Down", VK_DOWN },
    { KeyCode::Esc, "Esc", NO_VIRTUAL_KEY },
    { KeyCode::Enter, "Enter", VK_RETURN },
    { KeyCode::Space, "Space", VK_SPACE },
    { KeyCode::Backspace, "Backspace", VK_BACK },
    { KeyCode::Del, "Del", VK_DELETE },
    { KeyCode::Insert, "Insert", VK_INSERT },
    { KeyCode::Home, "Home", VK_HOME },
    { KeyCode::End, "End", VK_END },
    { KeyCode::PageDown, "PageDown", VK_NEXT },
    { KeyCode::PageUp, "PageUp", VK_PRIOR },
    { KeyCode::Tab, "Tab", VK_TAB },
    { KeyCode::ContextMenu, "ContextMenu", VK_APPS },
    { KeyCode::A, "A", 'A' },
    { KeyCode::B, "B", 'B' },
    { KeyCode::C, "C", 'C' },
    { KeyCode::D, "D", 'D' },
    { KeyCode::E, "E", 'E' },
    { KeyCode::F, "F", 'F' },
    { KeyCode::G, "G", 'G' },
    { KeyCode::H, "H", 'H' },
    { KeyCode::I, "I", 'I' },
    { KeyCode::J, "J", 'J' },
    { KeyCode::K, "K", 'K' },
    { KeyCode::L, "L", 'L' },
    { KeyCode::M, "M", 'M' },
    { KeyCode::N, "N", 'N' },
    { KeyCode::O, "O", 'O' },
    { KeyCode::P, "P", 'P' },
    { KeyCode::Q, "Q", 'Q' },
    { KeyCode::R, "R", 'R' },
    { KeyCode::S, "S", 'S' },
    { KeyCode::T, "T", 'T' },
    { KeyCode::U, "U", 'U' },
    { KeyCode::V, "V", 'V' },
    { KeyCode::W, "W", 'W' },
    { KeyCode::X, "X", 'X' },
    { KeyCode::Y, "Y", 'Y' },
    { KeyCode::Z, "Z", 'Z' },
    { KeyCode::Digit0, "0", '0' },
    { KeyCode::Digit1, "1", '1' },
    { KeyCode::Digit2, "2", '2' },
    { KeyCode::Digit3, "3", '3' },
    { KeyCode::Digit4, "4", '4' },
    { KeyCode::Digit5, "5", '5' },
    { KeyCode::Digit6, "6", '6' },
    { KeyCode::Digit7, "7", '7' },
    { KeyCode::Digit8, "8", '8' },
    { KeyCode::Digit9, "9", '9' },
    { KeyCode::CALL_MAKE, "CALL_MAKE", VK_F3 },
    { KeyCode::CALL_END, "CALL_END", VK_F4 },
    { KeyCode::Star, "*", VK_F8 },
    { KeyCode::Pound, "#", VK_F9 },
    { KeyCode::SLIDE, "SLIDE", NO_VIRTUAL_KEY },
    { KeyCode::SOFT_LEFT, "SOFT_LEFT", VK_F1 },
    { KeyCode::SOFT_RIGHT, "SOFT_RIGHT", VK_F2 },
    { KeyCode::VOLUME_UP, "VOLUME_UP", VK_F6 },
    { KeyCode::VOLUME_DOWN, "VOLUME_DOWN", VK_F7 },
};

}

KeyCode key_code_from_virtual_key(unsigned virtual_key)
{
    if (virtual_key == VK_ESCAPE)
        return KeyCode::Backspace;
    const Key* key = std::ranges::find(KEYS, virtual_key, &Key::virtual_key);
    return key == std::end(KEYS) ? KeyCode::None : key->code;
}

std::optional<std::string_view> find_key_name(KeyCode code)
{
    const Key* key = std::ranges::find(KEYS, code, &Key::code);
    if (key == std::end(KEYS))
        return std::nullopt;
    return key->name;
}

OutputStream& write_key_name(OutputStream& out, KeyCode code)
{
    const std::optional<std::string_view> name = find_key_name(code);
    if (!name)
        return out;
    std::u16string text;
    widen(*name, text);
    return out << text;
}

bool key_code_from_name(std::u16string_view name, KeyCode& out)
{
    const Key* key = std::ranges::find_if(KEYS, [&](const Key& row) { return make_text(row.name) == name; });
    if (key == std::end(KEYS))
        return false;
    out = key->code;
    return true;
}

}

// The characters that a key shows as a picture instead of as text.
#pragma once

#include "platform/keys.h"

#include <optional>
#include <string_view>

namespace tarvesk {

// No layout holds this character. It only names the pictures of the settings key.
constexpr char16_t SETTINGS_CHARACTER = u'\0';

struct SpecialCharacter {
    char16_t character;
    std::u16string_view name; // The skin has the pictures <name>_normal and <name>_pressed.
    std::optional<BYTE> virtual_key;
};

inline constexpr SpecialCharacter SPECIAL_CHARACTERS[] = {
    { SETTINGS_CHARACTER, u"settings", std::nullopt },
    { u'\u2190', u"left", VK_LEFT },
    { u'\u2191', u"up", VK_UP },
    { u'\u2192', u"right", VK_RIGHT },
    { u'\u2193', u"down", VK_DOWN },
};

}

// One entry of a menu, as the menu's listener describes it.
#pragma once

#include <string>
#include <utility>

namespace tarvesk {

struct MenuItem {
    explicit MenuItem(std::u16string key, std::u16string text = {})
        : key(std::move(key))
        , text(std::move(text))
    {
    }

    std::u16string key; // What the listener is given when the entry is chosen.
    std::u16string text; // When empty, the translation of the key is shown.
    std::u16string style; // The entry's skin node; when empty, the menu's usual one.
    bool enabled = true; // A disabled entry is built from its node's name with "Disabled" appended.
    bool separator = false;
    bool checked = false;
};

}

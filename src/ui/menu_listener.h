// Carries out a menu's commands and supplies its entries.
#pragma once

#include "ui/menu_item.h"

#include <vector>

namespace tarvesk {

class Menu;

class MenuListener {
public:
    virtual ~MenuListener() = default;

    // Performs the command of the key and fills the empty `items` with the entries to show next. Leaving
    // them empty closes the menu.
    virtual void on_menu(
        Menu& menu, const std::u16string& key, std::u16string& caption, std::vector<MenuItem>& items) = 0;
};

}

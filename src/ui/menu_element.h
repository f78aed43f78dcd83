// An entry of a Menu's list. It builds itself from the skin node that suits the menu's item at its index.
#pragma once

#include "ui/vlist_item.h"

namespace tarvesk {

class Menu;

class MenuElement : public VListItem {
public:
    explicit MenuElement(const Menu& menu)
        : menu(menu)
    {
    }

    // Throws NodeNotFoundInSkin when the skin has no such node.
    void load_item(VListWidget& list, bool is_new) override;

private:
    void show_mark(std::u16string_view id, bool shown);

    const Menu& menu;
};

}

/*
 * Lays an entry out when its layout is dirty and switches its state looks.
 */
#include "ui/vlist_item.h"

namespace tarvesk {

void VListItem::place_item(int width)
{
    // A new width alone changes nothing; the layout must be invalidated first.
    if (!layout_dirty())
        return;
    set_x(0, width);
    set_y(0, measured_y().preferred);
}

void VListItem::show_state(bool pressed, bool selected)
{
    const auto show_if = [this](std::u16string_view id, bool shown) {
        if (Widget* look = find(id)) {
            look->set_listener(nullptr);
            look->set_visible(shown);
        }
    };
    // Pressed wins over selected.
    show_if(u"#vlist_normal", !pressed && !selected);
    show_if(u"#vlist_pressed", pressed);
    show_if(u"#vlist_selected", selected && !pressed);
}

}

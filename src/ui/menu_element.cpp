#include "ui/menu_element.h"

#include "skin/properties.h"
#include "ui/menu.h"
#include "ui/skin_errors.h"

namespace tarvesk {

void MenuElement::load_item(VListWidget&, bool)
{
    const Properties& skin = menu.owner();
    const MenuItem& item = menu.items().at(index());

    std::u16string node_name = item.style.empty() ? menu.element_node() : item.style;
    if (!item.enabled)
        node_name += u"Disabled";
    if (!reload(skin, node_name))
        throw_node_not_found_in_skin(node_name);

    apply_text(u"#text", item.text.empty() ? skin.translate(item.key) : item.text);
    show_mark(u"separator", item.separator);
    show_mark(u"checked", item.checked);
}

void MenuElement::show_mark(std::u16string_view id, bool shown)
{
    if (Widget* mark = find(id))
        mark->set_visible(shown);
}

}

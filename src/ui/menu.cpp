#include "ui/menu.h"

#include "skin/properties.h"
#include "ui/menu_element.h"
#include "ui/text_widget.h"
#include "ui/vlist_widget.h"
#include "ui/widget_factory.h"
#include "ui/widget_host.h"
#include "ui/widget_ref.h"

namespace tarvesk {

namespace {

bool have_same_keys(const std::vector<MenuItem>& a, const std::vector<MenuItem>& b)
{
    return std::ranges::equal(a, b, {}, &MenuItem::key, &MenuItem::key);
}

}

Menu::Menu(Properties& skin, MenuListener& listener, std::u16string panel_node, std::u16string element_node)
    : SkinListener(skin)
    , panel_node(std::move(panel_node))
    , element_node_(std::move(element_node))
    , menu_listener(listener)
{
    Menu::reload_skin(skin);
}

void Menu::reload_skin(const Properties& skin)
{
    reload(skin, panel_node);
    panel = &find_required(*this, u"panel");
    caption = find_as<TextWidget>(u"caption");
    list = &find_required<VListWidget>(*this, u"vlist");
    list->set_provider(this);
    // The new list shows the entries that the menu has now. Left empty, it would have nothing to refresh
    // when the next answer brings the same keys.
    list->set_item_count(item_count());
}

void Menu::open(const std::u16string& key, const std::u16string& caption_text, bool first)
{
    std::u16string title = caption_text.empty() ? owner().translate(key) : caption_text;
    std::vector<MenuItem> new_items;
    const WidgetRef<> self(*this);
    menu_listener.on_menu(*this, key, title, new_items);
    if (!self)
        return;

    const bool same_menu = !first && !new_items.empty() && have_same_keys(new_items, items_);
    items_ = std::move(new_items);
    if (caption)
        caption->set_text(title);
    if (same_menu)
        refresh_entries();
    else
        replace_entries(first);
}

// The list keeps its scroll position, as suits a check mark that was toggled.
void Menu::refresh_entries()
{
    for (int index = 0; index < item_count(); ++index)
        list->refresh_item(index);
}

// The panel is hidden and shown again, so that the new entries come in with its transition.
void Menu::replace_entries(bool first)
{
    panel->set_visible(false);
    list->set_item_count(item_count());
    if (items_.empty()) {
        close();
        return;
    }
    if (WidgetHost* host = WidgetHost::current()) {
        if (first)
            host->show_container(*this, true);
        else
            host->fit_container(*this);
    }
    panel->show(true);
}

void Menu::close()
{
    if (WidgetHost* host = WidgetHost::current())
        host->close_container(*this);
}

bool Menu::on_key(const KeyEvent& event)
{
    if (event.code != KeyCode::Backspace || !event.pressed)
        return RootWidget::on_key(event);
    close();
    return true;
}

void Menu::on_item_activated(VListWidget&, int index)
{
    // A copy, because opening replaces the items.
    const MenuItem chosen = items_.at(index);
    if (chosen.enabled)
        open(chosen.key, chosen.text, false);
}

std::unique_ptr<VListItem> Menu::create_item(VListWidget&, int)
{
    return std::make_unique<MenuElement>(*this);
}

}

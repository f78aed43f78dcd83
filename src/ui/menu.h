// A skinned popup menu: a panel with an optional caption and a scrolling list. It is one screen for as long
// as it is open; choosing an entry fills it again with whatever its listener answers.
#pragma once

#include "skin/skin_listener.h"
#include "ui/menu_listener.h"
#include "ui/root_widget.h"
#include "ui/vlist_item_provider.h"

namespace tarvesk {

class TextWidget;

class Menu final : public SkinListener, public RootWidget, public VListItemProvider {
public:
    // The menu is built from the skin's `panel_node`, and its entries from `element_node` unless they have
    // a style of their own. Throws as reload_skin does.
    Menu(Properties& skin, MenuListener& listener, std::u16string panel_node, std::u16string element_node);

    // Throws NodeNotFound unless the node holds a "panel" and a list "vlist". It may hold a text "caption".
    void reload_skin(const Properties& skin) override;

    // Gives the key to the listener and shows the entries that it answers. An empty caption stands for the
    // translation of the key. `first` puts the menu on the screen.
    void open(const std::u16string& key, const std::u16string& caption_text, bool first);

    const std::vector<MenuItem>& items() const { return items_; }
    const std::u16string& element_node() const { return element_node_; }

    // The Back key closes the menu.
    bool on_key(const KeyEvent& event) override;

    void on_item_activated(VListWidget& list, int index) override;
    std::unique_ptr<VListItem> create_item(VListWidget& list, int index) override;

private:
    int item_count() const { return static_cast<int>(items_.size()); }
    void refresh_entries();
    void replace_entries(bool first);
    void close();

    std::u16string panel_node;
    std::u16string element_node_;
    VListWidget* list = nullptr;
    Widget* panel = nullptr;
    TextWidget* caption = nullptr;
    MenuListener& menu_listener;
    std::vector<MenuItem> items_;
};

}

/*
 * Walks through the settings menus with a model of what they should show. The constructor fills
 * the model from the registry, settings.txt and the enabled layouts, and each choice changes it
 * along with the tap. show() turns the expected items into a picture and waits for the screen to
 * match it, and tap() takes its position from that same picture, so the right menu has to be shown
 * before a tap.
 */
#include "end_to_end/settings_visit.h"

#include "core/product.h"
#include "core/registry.h"
#include "core/text.h"
#include "keyboard/model/layout_settings.h"
#include "keyboard/model/zoom_settings.h"
#include "platform/utf8.h"

namespace tarvesk::test {

namespace {

MenuItem entry(const std::u16string& key, bool checked = false, const std::u16string& text = {})
{
    MenuItem item(key, text);
    item.checked = checked;
    return item;
}

}

SettingsVisit::SettingsVisit(Handheld& handheld)
    : handheld(handheld)
{
    read_registry_string(make_text(VENDOR_KEY, u"\\", PRODUCT_NAME), u"Language", language);
    const KeyValueFile settings(install_path(u"settings.txt"));
    settings.lookup(u"board_style", style);
    get_value(settings, u"smart_zoom", smart_zoom);
    for (const std::u16string& name : LayoutSettings::get_enabled_layouts())
        layouts.insert(name);
    await_main_menu();
}

void SettingsVisit::choose_style(const std::u16string& name)
{
    tap(u"Zoom_Types");
    std::vector<MenuItem> items;
    // Order and check marks both count, since the whole picture is compared. With the style
    // "glass_zoom", the second entry alone is checked.
    for (const char16_t* key : { u"flat_zoom", u"glass_zoom", u"i_zoom", u"simple" })
        items.push_back(entry(key, style == key));
    show(items, u"Cancel");
    tap(name);
    style = name;
    await_main_menu();
}

void SettingsVisit::toggle_layout(const std::u16string& display_name)
{
    tap(u"Layouts_List");
    show_layouts();
    tap(display_name);
    // erase() answers how many names it removed, 0 or 1. With English and Russian in the set,
    // Deutch gives 0 and is put in, while English gives 1 and stays out.
    if (layouts.erase(display_name) == 0)
        layouts.insert(display_name);
    show_layouts();
    tap(u"Back");
    await_main_menu();
}

void SettingsVisit::choose_language(const std::u16string& name)
{
    tap(u"Language");
    std::vector<MenuItem> items;
    for (const char16_t* key : { u"english", u"german", u"russian" })
        items.push_back(entry(key, language == key, key));
    show(items, u"Cancel");
    tap(name);
    // Set before the wait, because show() draws the main menu in this language.
    language = name;
    await_main_menu();
}

void SettingsVisit::await_main_menu()
{
    show({ entry(u"Language"), entry(u"Layouts_List"), entry(u"Smart_Zoom", smart_zoom),
             entry(u"Zoom_Types") },
        u"Close");
}

void SettingsVisit::close()
{
    tap(u"Close");
    await_end();
}

void SettingsVisit::await_end()
{
    await("the settings program to end", [&] { return handheld.processes_of(SETTINGS_PROGRAM).empty(); });
    handheld.await_keyboard();
    await("the focus to return", [&] { return handheld.user().focus() == handheld.terminal().window(); });
}

void SettingsVisit::show(std::vector<MenuItem> items, const char16_t* closing_key)
{
    items.emplace_back(closing_key).style = u"MenuElementRed";
    shown_items = std::move(items);
    shown_picture = handheld.skin().picture_of(shown_items, language);
    XUser& user = handheld.user();
    // The closing entry is already in the list, so front() exists even when no other items were
    // passed.
    await("the menu that begins with " + platform::to_utf8(shown_items.front().key),
        [&] { return shown_picture.is_shown_by(user.pixels(user.screen())); });
}

void SettingsVisit::show_layouts()
{
    std::vector<MenuItem> items;
    for (const std::u16string& name : LayoutSettings::get_available_layouts())
        items.push_back(entry(name, layouts.contains(name)));
    show(items, u"Back");
}

void SettingsVisit::tap(std::u16string_view key)
{
    const auto item = std::find_if(
        shown_items.begin(), shown_items.end(), [&](const MenuItem& each) { return each.key == key; });
    // The centres stand in the order of the items, so an item's index finds its point. For a key
    // that is not in the menu the index is the number of items, and at() throws instead of tapping
    // elsewhere.
    handheld.user().tap(shown_picture.entry_centres.at(item - shown_items.begin()));
}

}

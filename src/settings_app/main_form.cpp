#include "settings_app/main_form.h"

#include "core/product.h"
#include "core/registry.h"
#include "core/stopwatch.h"
#include "settings_app/languages.h"
#include "shell/skin_application.h"
#include "skin/properties.h"
#include "ui/skin_errors.h"

namespace tarvesk {

namespace {

constexpr char16_t ENTRY_STYLE[] = u"MenuElement";
constexpr char16_t CLOSING_STYLE[] = u"MenuElementRed";

constexpr char16_t CLOSE[] = u"Close";
constexpr char16_t LAYOUTS_LIST[] = u"Layouts_List";
constexpr char16_t SMART_ZOOM[] = u"Smart_Zoom";
constexpr char16_t ZOOM_TYPES[] = u"Zoom_Types";

// In the order of their menu.
constexpr const char16_t* STYLE_NAMES[] = { u"flat_zoom", u"glass_zoom", u"i_zoom", u"simple" };

constexpr char16_t SYSTEM_KEYBOARD_CLASS_ID[] = u"{42429667-ae04-11d0-a4f8-00aa00a749b9}";

void add_entry(std::vector<MenuItem>& items, const std::u16string& key, bool checked = false)
{
    items.emplace_back(key, u"").checked = checked;
}

void add_closing_entry(std::vector<MenuItem>& items, const std::u16string& key)
{
    items.emplace_back(key, u"").style = CLOSING_STYLE;
}

bool contains(const std::vector<std::u16string>& names, const std::u16string& name)
{
    return std::ranges::find(names, name) != names.end();
}

// Chooses the input method that the panel starts with. No menu offers these two commands at present.
void on_default_input_method(std::u16string_view key)
{
    const auto choose = [](const char16_t* class_id) {
        write_registry_string(u"HKEY_CURRENT_USER\\ControlPanel\\SIP", u"DefaultIM", class_id);
    };
    if (key == u"Set As Default")
        choose(INPUT_METHOD_CLASS_ID);
    else if (key == u"Return Default")
        choose(SYSTEM_KEYBOARD_CLASS_ID);
}

}

MainForm::MainForm(Properties& skin, LayoutSettings& layout_settings, ZoomSettings& zoom_settings)
    : SkinListener(skin)
    , layout_settings(layout_settings)
    , zoom_settings(zoom_settings)
    , menu_(skin, *this, u"Menu", ENTRY_STYLE)
{
    const Stopwatch stopwatch;
    // The list builds an entry only when it comes into view, in the middle of a frame. Trying each style
    // now brings a fault of the skin out while the program can still report it.
    for (const char16_t* style : { ENTRY_STYLE, CLOSING_STYLE }) {
        if (!RootWidget().reload(skin, style))
            throw_node_not_found_in_skin(style);
    }
    get_log() << "MainForm() = " << stopwatch.elapsed() << "\n";
}

MainForm::~MainForm()
{
    SkinApplication& application = *SkinApplication::instance();
    if (&application.listener() == this)
        application.set_listener(nullptr);
    application.close_container(menu_);
}

void MainForm::on_container_closed(RootWidget& root)
{
    // Without the menu there would be only a black screen, and no way out of it.
    if (&root == &menu_)
        SkinApplication::instance()->quit();
}

void MainForm::on_resolution_changed()
{
    SkinApplication::instance()->set_orientation(get_screen_info().orientation);
}

void MainForm::on_menu(Menu& menu, const std::u16string& key, std::u16string&, std::vector<MenuItem>& items)
{
    if (&menu != &menu_)
        return;
    if (key == CLOSE) {
        SkinApplication::instance()->quit();
        return;
    }

    on_language_command(owner(), PRODUCT_NAME, key, items, CLOSING_STYLE);
    if (!items.empty() || on_layouts_list(key, items) || on_zoom_types(key, items))
        return;
    on_smart_zoom(key);
    on_default_input_method(key);
    fill_main_menu(items);
}

void MainForm::fill_main_menu(std::vector<MenuItem>& items)
{
    zoom_settings.load();
    if (has_several_languages())
        add_entry(items, u"Language");
    add_entry(items, LAYOUTS_LIST);
    add_entry(items, SMART_ZOOM, zoom_settings.smart_zoom);
    add_entry(items, ZOOM_TYPES);
    add_closing_entry(items, CLOSE);
}

bool MainForm::on_layouts_list(const std::u16string& key, std::vector<MenuItem>& items)
{
    const std::vector<std::u16string> available = LayoutSettings::get_available_layouts();
    if (!contains(available, key)) {
        if (key != LAYOUTS_LIST)
            return false;
    } else if (contains(LayoutSettings::get_enabled_layouts(), key)) {
        layout_settings.remove_layout(key);
    } else {
        layout_settings.add_layout(key);
    }

    const std::vector<std::u16string> enabled = LayoutSettings::get_enabled_layouts();
    for (const std::u16string& name : available)
        add_entry(items, name, contains(enabled, name));
    add_closing_entry(items, u"Back");
    return true;
}

bool MainForm::on_zoom_types(const std::u16string& key, std::vector<MenuItem>& items)
{
    const BoardStyleNames styles = board_style_names();
    if (const auto chosen = styles.find(key); chosen != styles.end()) {
        zoom_settings.board_style = chosen->second;
        zoom_settings.save();
    }
    if (key != ZOOM_TYPES)
        return false;

    for (const char16_t* name : STYLE_NAMES)
        add_entry(items, name, styles.at(name) == zoom_settings.board_style);
    add_closing_entry(items, u"Cancel");
    return true;
}

void MainForm::on_smart_zoom(const std::u16string& key)
{
    if (key != SMART_ZOOM)
        return;
    zoom_settings.smart_zoom = !zoom_settings.smart_zoom;
    zoom_settings.save();
}

}

// The settings program's one form: a popup menu, and the commands behind its entries. Each change is
// written to the keyboard's files at once.
#pragma once

#include "keyboard/model/layout_settings.h"
#include "keyboard/model/zoom_settings.h"
#include "shell/application_listener.h"
#include "ui/button_listener.h"
#include "ui/checkbox_listener.h"
#include "ui/menu.h"
#include "ui/menu_listener.h"

namespace tarvesk {

// Needs the SkinApplication for as long as it lives.
class MainForm final : public ApplicationListener,
                       public SkinListener,
                       public MenuListener,
                       public ButtonListener,
                       public CheckboxListener {
public:
    // Throws the errors of skin_errors.h when the skin lacks what the menu or one of its entries needs.
    MainForm(Properties& skin, LayoutSettings& layout_settings, ZoomSettings& zoom_settings);
    ~MainForm() override;

    Menu& menu() { return menu_; }

    // Carries out the entry's command. Any key that does not lead to a submenu leads to the main menu.
    void on_menu(
        Menu& menu, const std::u16string& key, std::u16string& title, std::vector<MenuItem>& items) override;

    void on_container_closed(RootWidget& root) override;
    void on_resolution_changed() override;

    // The form has no widgets of its own, besides the menu.
    void reload_skin(const Properties&) override { }
    void on_click(ButtonWidget&, const ButtonEvent&) override { }
    void on_click(CheckboxWidget&, const ButtonEvent&) override { }
    void on_state_changed(CheckboxWidget&, const CheckboxChange&) override { }

private:
    // These two answer true when they have filled in a submenu.
    bool on_layouts_list(const std::u16string& key, std::vector<MenuItem>& items);
    bool on_zoom_types(const std::u16string& key, std::vector<MenuItem>& items);

    void on_smart_zoom(const std::u16string& key);
    void fill_main_menu(std::vector<MenuItem>& items);

    LayoutSettings& layout_settings;
    ZoomSettings& zoom_settings;
    Menu menu_;
};

}

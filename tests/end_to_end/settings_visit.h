// One visit to the settings program on a handheld. Before each tap it waits until the screen shows, pixel
// for pixel, the menu that should be there, with its language and its check marks.
#pragma once

#include "end_to_end/handheld.h"

#include <set>

namespace tarvesk::test {

class SettingsVisit {
public:
    // The program must have been asked to start. Returns once it shows its main menu.
    explicit SettingsVisit(Handheld& handheld);

    // Each ends at the main menu again.
    void choose_style(const std::u16string& name);
    void toggle_layout(const std::u16string& display_name);
    void choose_language(const std::u16string& name);

    // Follows a rotation, too.
    void await_main_menu();

    // Taps "Close", and waits until the program has ended.
    void close();
    void await_end();

private:
    void show(std::vector<MenuItem> items, const char16_t* closing_key);
    void show_layouts();
    void tap(std::u16string_view key);

    Handheld& handheld;
    std::u16string language = u"english";
    std::u16string style;
    std::set<std::u16string> layouts;
    bool smart_zoom = false;
    std::vector<MenuItem> shown_items;
    MenuPicture shown_picture;
};

}

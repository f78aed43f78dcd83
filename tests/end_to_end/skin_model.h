// Where the device's skin puts the keys, and what its menus look like. It builds the widgets in this
// process, so that the tests hold no positions and go on working when the skin changes.
#pragma once

#include "platform/memory_screen.h"
#include "skin/properties.h"
#include "ui/menu_listener.h"
#include "ui/root_widget.h"
#include "ui/widget_host.h"
#include "ui/widget_types.h"

#include <optional>

namespace tarvesk::test {

struct MenuPicture {
    // The whole screen, row by row. There is no value where the menu lets the background through.
    std::vector<std::optional<std::uint16_t>> pixels;
    std::vector<POINT> entry_centres;

    bool is_shown_by(const std::vector<std::uint16_t>& screen) const;
};

class SkinModel final : WidgetHost, MenuListener {
public:
    // Throws when the skin does not load.
    SkinModel(SIZE screen_size, int dpi);

    SIZE board_size() const { return { board.size().x, board.size().y }; }

    // The centres of keys, relative to the board.
    POINT character_key(std::size_t index) const;
    POINT function_key(std::u16string_view name) const;

    // The menu once it has come to rest.
    MenuPicture picture_of(const std::vector<MenuItem>& items, std::u16string_view language);

private:
    ScreenInfo work_area() const override { return get_screen_info(); }
    EditWidget* focused_edit() const override { return nullptr; }
    void set_focus_edit(EditWidget*) override { }
    void move_edit_overlay(EditWidget&) override { }
    void show_container(RootWidget& root, bool) override { root.set_visible(true); }
    bool close_container(RootWidget&) override { return true; }
    void fit_container(RootWidget& root) override { root.lay_out({}, screen_size); }
    void on_menu(Menu&, const std::u16string&, std::u16string&, std::vector<MenuItem>& items) override;

    std::vector<std::uint16_t> draw_over(RootWidget& root, Rgba background) const;

    IntPair screen_size;
    platform::MemoryScreen screen;
    WidgetTypes widget_types;
    Properties skin;
    RootWidget board;
    std::vector<MenuItem> menu_items;
};

}

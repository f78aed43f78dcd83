// The shipped skin, built into widgets on each screen that it serves.

#include "core/product.h"
#include "graphics/span_ops.h"
#include "keyboard/model/layout_settings.h"
#include "platform/display_kit.h"
#include "platform/utf8.h"
#include "skin/properties.h"
#include "support/test_device.h"
#include "ui/button_widget.h"
#include "ui/menu.h"
#include "ui/text_widget.h"
#include "ui/vlist_widget.h"
#include "ui/widget_host.h"
#include "ui/widget_types.h"

#include <gtest/gtest.h>

namespace tarvesk::test {
namespace {

// Builds the boards and menus of the shipped skin into real widgets for several screens, then
// measures them or sends them pointer events. The fixture is itself the widget host and the menu
// listener: it lays roots out over the whole screen and answers menu requests from `entries`. A
// test therefore fills `entries` before it opens a menu, and has to drive layout and time itself,
// since no event loop runs.
constexpr int LENS_SIDE = 90;
constexpr int KEY_COUNT = 40;
constexpr double FRAME_TIME = 0.05;

// The board is the name of a skin node, the size is in pixels, and the density is a multiple of 96
// dpi.
struct Screen {
    const char16_t* board;
    IntPair size;
    int density;
};

// Walks the tree depth first and includes the starting widget. The pointers are borrowed, so they
// last no longer than the tree.
void collect_buttons(const Widget& widget, std::vector<const Widget*>& buttons)
{
    if (dynamic_cast<const ButtonWidget*>(&widget))
        buttons.push_back(&widget);
    for (const auto& child : widget.children())
        collect_buttons(*child, buttons);
}

class ShippedSkin : public testing::TestWithParam<Screen>, protected WidgetHost, protected MenuListener {
protected:
    void SetUp() override
    {
        device.add_shipped_data();
        // The data must be on the device by now, and the load depends on the work area, which is
        // why each screen gets a skin of its own.
        ASSERT_TRUE(skin.load_skin(install_path(u"skins/bin/default.skin"), work_area()));
    }

    ScreenInfo work_area() const override
    {
        const IntPair size = GetParam().size;
        // A density of 2 gives 192 dpi.
        return { size.x, size.y, 0, 0, size.x, size.y, 0, 96 * GetParam().density };
    }

    EditWidget* focused_edit() const override { return nullptr; }
    void set_focus_edit(EditWidget*) override { }
    void move_edit_overlay(EditWidget&) override { }
    void show_container(RootWidget& root, bool) override { root.set_visible(true); }
    bool close_container(RootWidget&) override { return true; }
    void fit_container(RootWidget& root) override { root.lay_out({}, GetParam().size); }

    void on_menu(Menu&, const std::u16string& key, std::u16string&, std::vector<MenuItem>& items) override
    {
        // Opening a menu and tapping an entry both end up here, so after a tap `chosen` holds the
        // key of the tapped entry.
        chosen = key;
        items = entries;
    }

    void run_for_a_second(Menu& menu)
    {
        // Twenty frames of 0.05 seconds. The menu is fitted before each tick, so that a change
        // made by one frame is laid out before the next.
        for (int frame = 0; frame * FRAME_TIME < 1; ++frame) {
            fit_container(menu);
            menu.tick(FRAME_TIME);
        }
    }

    TestDevice device;
    WidgetTypes types;
    Properties skin;
    std::vector<MenuItem> entries;
    std::u16string chosen;
};

TEST_P(ShippedSkin, TheKeysTileABoardAsWideAsTheScreen)
{
    RootWidget board;
    ASSERT_TRUE(board.reload(skin, GetParam().board));
    // The board is measured before it is laid out, so this is the size it asks for, not one that
    // it was given.
    const IntPair size { board.measured_x().preferred, board.measured_y().preferred };
    EXPECT_EQ(size, board.design_size());
    EXPECT_EQ(size.x, GetParam().size.x);
    // The lens must fit within the board's height: 90 pixels at density 1, 180 at density 2.
    EXPECT_GE(size.y, LENS_SIDE * GetParam().density);

    board.lay_out({}, size);
    std::vector<const Widget*> keys;
    collect_buttons(board, keys);
    EXPECT_EQ(keys.size(), KEY_COUNT);
    for (int y = 0; y < size.y; y += GetParam().density) {
        for (int x = 0; x < size.x; ++x) {
            // No hit would be a gap between keys and two would be an overlap. Each column is
            // tried, but only every second row at density 2. The assertion stops at the first bad
            // point, which keeps one gap from filling the log.
            const auto is_hit = [&](const Widget* key) { return key->hit_test({ x, y }); };
            ASSERT_EQ(std::count_if(keys.begin(), keys.end(), is_hit), 1) << x << ", " << y;
        }
    }
}

TEST_P(ShippedSkin, TheLensFrameHidesTheLastRowAtAnySize)
{
    const PictureValue frame = skin.get_picture(skin.find_node(u"GlassBorder"), u"src");
    // One size below and one above the usual side make the frame stretch both ways; at density 2
    // they become 120, 180 and 240 pixels.
    for (const int side : { 60, LENS_SIDE, 120 }) {
        const int pixels = side * GetParam().density;
        RenderSurface lens({ pixels, pixels });
        frame.draw(lens, {}, lens.size(), CopyOp());

        const auto shows_keys = [](Pixel pixel) { return pixel != COLOR_KEY && !is_marked(pixel); };
        const Pixel* last_row = lens.surface()->row(pixels - 1);
        EXPECT_TRUE(std::none_of(last_row, last_row + pixels, shows_keys)) << side;
        // Without this check a frame that covered the whole lens would pass too.
        EXPECT_TRUE(shows_keys(lens.surface()->row(pixels / 2)[pixels / 2])) << side;
        EXPECT_EQ(last_row[0], COLOR_KEY) << side;
    }
}

TEST_P(ShippedSkin, TheLongestShippedMenuNeedsNoScrollingInAnyStyle)
{
    entries.assign(5, MenuItem(u"entry"));
    // Together with the plain entries this gives both styles, each enabled and disabled.
    entries[1].style = entries[3].style = u"MenuElementRed";
    entries[2].enabled = entries[3].enabled = false;
    Menu menu(skin, *this, u"Menu", u"MenuElement");
    menu.open(u"MainMenu", u"", true);
    run_for_a_second(menu);

    const auto& list = *menu.find_as<VListWidget>(u"vlist");
    ASSERT_EQ(list.items().size(), entries.size());
    // Holds only if the list is as tall as five entries; a list cut short by the screen would be
    // smaller and would have to scroll.
    EXPECT_EQ(list.size().y, 5 * list.items().front()->size().y);
}

TEST_P(ShippedSkin, TheLastEntryOfALongMenuCanBeDraggedIntoReach)
{
    entries.assign(20, MenuItem(u"entry"));
    entries.emplace_back(u"last");
    Menu menu(skin, *this, u"Menu", u"MenuElement");
    menu.open(u"MainMenu", u"", true);
    run_for_a_second(menu);

    const Widget& list = *menu.find(u"vlist");
    // The list's lowest row of pixels, halfway across. The list's height itself would already be
    // one pixel too far.
    const IntPair bottom = list.position() + IntPair { list.size().x / 2, list.size().y - 1 };
    ASSERT_LT(bottom.y, GetParam().size.y);
    menu.on_pointer_button({ .x = bottom.x, .y = bottom.y, .down = true });
    // Moves up by 15 pixels per step and unit of density, 885 in all at density 1, and lets the
    // menu follow after each step.
    for (int step = 1; step < 60; ++step) {
        menu.on_pointer_move({ .x = bottom.x, .y = bottom.y - step * 15 * GetParam().density });
        fit_container(menu);
        menu.tick(FRAME_TIME);
    }
    // Leaving `down` out makes this the release. The second that follows lets the list come to
    // rest before the tap.
    menu.on_pointer_button({ .x = bottom.x });
    run_for_a_second(menu);

    // A press and a release at the spot where the drag began, which the last entry must have
    // reached.
    for (const bool down : { true, false })
        menu.on_pointer_button({ .x = bottom.x, .y = bottom.y, .down = down });
    EXPECT_EQ(chosen, u"last");
}

// A checked entry is the narrowest room that a text gets.
TEST_P(ShippedSkin, EveryShippedTextFitsItsEntryBesideTheCheckMark)
{
    std::vector<MenuItem> items;
    for (const std::u16string& key : LayoutSettings::get_available_layouts())
        items.emplace_back(key).checked = true;
    for (const char16_t* key : { u"Language", u"Layouts_List", u"Smart_Zoom", u"Zoom_Types", u"flat_zoom",
             u"glass_zoom", u"i_zoom", u"simple" })
        items.emplace_back(key).checked = true;
    for (const char16_t* key : { u"Close", u"Cancel", u"Back" })
        items.emplace_back(key).style = u"MenuElementRed";

    for (const char16_t* language : { u"english.lng", u"german.lng", u"russian.lng" }) {
        // Loaded before the menus are built, so that their texts are in this language.
        ASSERT_TRUE(skin.load(install_path(language)));
        for (const MenuItem& item : items) {
            // With a single entry per menu, the first item of the list is the one being checked.
            entries = { item };
            Menu menu(skin, *this, u"Menu", u"MenuElement");
            menu.open(u"MainMenu", u"", true);
            run_for_a_second(menu);

            const Widget& entry = *menu.find_as<VListWidget>(u"vlist")->items().at(0);
            const auto& text = *entry.find_as<TextWidget>(u"#text");
            const std::string where = platform::to_utf8(language + (u": " + item.key));
            EXPECT_LE(text.font().measure(text.text()).x, text.size().x) << where;
            // The red entries are not checked, so the second condition applies only where a mark
            // is really shown.
            if (const Widget* check = entry.find(u"checked"); check && check->visible()) {
                EXPECT_LE(text.position().x + text.size().x, check->position().x) << where;
            }
        }
    }
}

// Each board is tried on a small screen and on one with twice the pixels and twice the density.
INSTANTIATE_TEST_SUITE_P(Screens, ShippedSkin,
    testing::Values(Screen { u"normal_portrait", { 240, 320 }, 1 },
        Screen { u"normal_portrait", { 480, 640 }, 2 }, Screen { u"normal_landscape", { 320, 240 }, 1 },
        Screen { u"normal_landscape", { 640, 480 }, 2 }));

}
}

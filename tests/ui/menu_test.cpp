#include "ui/menu.h"

#include "core/text.h"
#include "graphics/transition.h"
#include "ui/screen_fixture.h"
#include "ui/text_widget.h"
#include "ui/vlist_widget.h"
#include "ui/widget_host.h"

namespace tarvesk {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::Throws;

constexpr auto SKIN = R"yaml(
templates:
  entry:
    parameters: {color: ~}
    design_size: [0, 40]
    children:
      - {type: color, color: $color}
      - {type: text, id: "#text", border_min: [20, 0]}
      - {type: node, id: checked}
      - {type: node, id: separator}
Menu:
  children:
    - type: node
      id: panel
      visibility_animation: bottom
      children:
        - {type: vlist, id: vlist}
        - {type: text, id: caption, anchor_x: MAX_SIDE}
Entry: {use: entry, with: {color: "#0000ff"}}
EntryDisabled: {use: entry, with: {color: "#ffffff"}}
Red: {use: entry, with: {color: "#ff0000"}}
NoPanel: {id: menu, children: [{type: vlist, id: vlist}]}
NoList: {id: menu, children: [{type: node, id: panel}, {type: node, id: vlist}]}
OddCaption: {children: [{type: node, id: panel}, {type: vlist, id: vlist}, {type: color, id: caption}]}
)yaml";

struct Host final : WidgetHost {
    ScreenInfo work_area() const override { return get_screen_info(); }
    EditWidget* focused_edit() const override { return nullptr; }
    void set_focus_edit(EditWidget*) override { }
    void move_edit_overlay(EditWidget&) override { }
    void fit_container(RootWidget&) override { calls.emplace_back("fit"); }

    void show_container(RootWidget& root, bool popup) override
    {
        calls.emplace_back(popup ? "popup" : "screen");
        root.lay_out({}, { 100, 200 });
        root.set_visible(true);
    }

    bool close_container(RootWidget& root) override
    {
        calls.emplace_back("close");
        root.set_visible(false);
        return true;
    }

    std::vector<std::string> calls;
};

std::vector<MenuItem> numbered_items(std::u16string_view prefix, int count)
{
    std::vector<MenuItem> items;
    items.reserve(count);
    for (int index = 0; index < count; ++index)
        items.emplace_back(make_text(prefix, index));
    return items;
}

struct PopupMenu : test::ScreenFixture, MenuListener {
    void SetUp() override
    {
        device.write_text("words.txt", u"Main=Settings\r\na0=First");
        skin.load(u"\\words.txt");
        load_skin(SKIN);
        create(u"Menu");
    }

    void create(const std::u16string& panel_node) { top = &menu.emplace(skin, *this, panel_node, u"Entry"); }

    void open_with(std::vector<MenuItem> items)
    {
        answer = std::move(items);
        menu->open(u"Main", u"", true);
        run_frames(30);
    }

    void on_menu(
        Menu&, const std::u16string& key, std::u16string& caption, std::vector<MenuItem>& items) override
    {
        keys.push_back(key);
        caption += u":";
        items = answer;
    }

    VListWidget& list() const { return child<VListWidget>(u"vlist"); }
    VListItem& entry(int place) const { return *list().items().at(place); }
    std::u16string text_of(int place) const
    {
        return find_required<TextWidget>(entry(place), u"#text").text();
    }
    bool panel_animates() const { return child(u"panel").visibility_transition()->is_running(); }

    void scroll_to_entry_2()
    {
        press({ 10, 150 });
        move({ 10, 70 });
        release({ 10, 70 });
        run_frames();
    }

    Host host;
    std::optional<Menu> menu;
    std::vector<MenuItem> answer;
    std::vector<std::u16string> keys;
};

TEST_F(PopupMenu, ShowsEachItemByItsStyleTextAndMarks)
{
    std::vector<MenuItem> items = numbered_items(u"a", 3);
    items[0].checked = true;
    items[1].text = u"Own text";
    items[1].style = u"Red";
    items[1].separator = true;
    items[2].enabled = false;
    open_with(items);

    EXPECT_THAT(host.calls, ElementsAre("popup"));
    EXPECT_EQ(child<TextWidget>(u"caption").text(), u"Settings:");
    EXPECT_THAT(
        (std::array { text_of(0), text_of(1), text_of(2) }), ElementsAre(u"First", u"Own text", u"a2"));
    EXPECT_THAT((std::array { pixel(5, 5), pixel(5, 45), pixel(5, 85) }), ElementsAre(BLUE, RED, WHITE));
    for (const int place : { 0, 1, 2 }) {
        EXPECT_EQ(entry(place).find(u"checked")->visible(), place == 0);
        EXPECT_EQ(entry(place).find(u"separator")->visible(), place == 1);
    }

    tap({ 5, 85 });
    tap({ 5, 45 });
    EXPECT_THAT(keys, ElementsAre(u"Main", u"a1"));
    EXPECT_EQ(child<TextWidget>(u"caption").text(), u"Own text:");
}

TEST_F(PopupMenu, TheSameKeysAreRefreshedInPlace)
{
    open_with(numbered_items(u"a", 10));
    scroll_to_entry_2();
    answer[2].checked = true;
    tap({ 5, 5 });

    EXPECT_EQ(keys.back(), u"a2");
    EXPECT_FALSE(panel_animates());
    run_frames();
    EXPECT_EQ(entry(0).index(), 2);
    EXPECT_TRUE(entry(0).find(u"checked")->visible());
    EXPECT_THAT(host.calls, ElementsAre("popup"));
}

TEST_F(PopupMenu, OtherKeysComeInFromTheTopWithThePanelsTransition)
{
    for (const int count : { 10, 1 }) {
        open_with(numbered_items(u"a", 10));
        scroll_to_entry_2();
        answer = numbered_items(u"b", count);
        tap({ 5, 5 });

        EXPECT_TRUE(panel_animates());
        EXPECT_EQ(host.calls.back(), "fit");
        run_frames(30);
        EXPECT_EQ(text_of(0), u"b0");
        EXPECT_EQ(list().offset(), 0);
    }
}

TEST_F(PopupMenu, AnEmptyAnswerOrTheBackKeyClosesIt)
{
    open_with(numbered_items(u"a", 2));
    EXPECT_FALSE(menu->on_key({ KeyCode::Backspace, false }));
    EXPECT_FALSE(menu->on_key({ KeyCode::Enter, true }));
    EXPECT_TRUE(menu->on_key({ KeyCode::Backspace, true }));

    open_with(numbered_items(u"a", 2));
    answer.clear();
    tap({ 5, 5 });
    EXPECT_THAT(host.calls, ElementsAre("popup", "close", "popup", "close"));
}

TEST_F(PopupMenu, KeepsItsEntriesWhenTheSkinIsReloaded)
{
    open_with(numbered_items(u"a", 2));
    menu->reload_skin(skin);
    draw();
    EXPECT_EQ(text_of(1), u"a1");
}

TEST_F(PopupMenu, NeedsItsPanelListAndEntryNodesButNoCaption)
{
    using nodrex::NodeNotFound;
    EXPECT_THAT([&] { create(u"Absent"); }, Throws<NodeNotFound>(FieldsAre(u"", u"panel")));
    EXPECT_THAT([&] { create(u"NoPanel"); }, Throws<NodeNotFound>(FieldsAre(u"menu", u"panel")));
    EXPECT_THAT([&] { create(u"NoList"); }, Throws<NodeNotFound>(FieldsAre(u"menu", u"vlist")));

    create(u"OddCaption");
    open_with(numbered_items(u"a", 1));
    EXPECT_EQ(text_of(0), u"First");

    answer[0].style = u"Red";
    answer[0].enabled = false;
    EXPECT_THAT([&] { open_with(answer); }, Throws<nodrex::NodeNotFoundInSkin>(FieldsAre(u"RedDisabled")));
}

}
}

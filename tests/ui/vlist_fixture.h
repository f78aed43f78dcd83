// A list of 100 x 200 at the top of the screen, and a provider of entries that are 40 high unless a test
// says otherwise. An entry has a button at its right end.
#pragma once

#include "ui/button_widget.h"
#include "ui/screen_fixture.h"
#include "ui/vlist_widget.h"

#include <map>

namespace tarvesk::test {

struct VListFixture : ScreenFixture, VListItemProvider, ButtonListener {
    static constexpr auto SKIN = R"yaml(
        templates:
          list: {type: vlist, id: list, children: [{type: color, color: "#ffffff"}]}
          entry:
            children:
              - {type: color, id: "#vlist_normal", color: "#0000ff", border_max: [0, 1]}
              - {type: color, id: "#vlist_pressed", color: "#00ff00"}
              - {type: color, id: "#vlist_selected", color: "#ff0000"}
              - {type: button, id: button, anchor_x: MAX_SIDE, design_size: [20, 0]}
        Plain: {children: [{use: list, border_max: [0, 20]}]}
        Bordered: {children: [{use: list, border_max: [0, 20], scroll_border_min: [0, 6], scroll_border_max: [0, 4]}]}
        Growing:
          children:
            - {use: list, grow: 1, anchor_y: MIN_SIDE, scroll_border_min: [0, 6], scroll_border_max: [0, 4]}
        Usual: {use: entry, design_size: [0, 40]}
        Tall: {use: entry, design_size: [0, 80]}
        Flat: {design_size: [0, 0]}
    )yaml";

    struct Entry final : VListItem {
        explicit Entry(VListFixture& fixture)
            : fixture(fixture)
        {
        }

        void load_item(VListWidget&, bool is_new) override
        {
            const auto special = fixture.special_nodes.find(index());
            reload(
                fixture.skin, special == fixture.special_nodes.end() ? fixture.usual_node : special->second);
            bind_child(*this, u"button", &fixture);
            ++(is_new ? fixture.built : fixture.refreshed);
        }

        VListFixture& fixture;
    };

    void SetUp() override { load_skin(SKIN); }

    void show_list(int count, std::u16string_view node_name = u"Plain")
    {
        show(node_name, { 100, 220 });
        list = &child<VListWidget>(u"list");
        list->set_provider(this);
        list->set_item_count(count);
        draw();
    }

    std::unique_ptr<VListItem> create_item(VListWidget&, int index) override
    {
        if (std::erase(missing_once, index) > 0 || index >= available)
            return nullptr;
        return std::make_unique<Entry>(*this);
    }

    void on_item_activated(VListWidget&, int index) override { report("activated " + std::to_string(index)); }
    void on_click(ButtonWidget&, const ButtonEvent&) override { report("click"); }

    void on_press(ButtonWidget& button, const ButtonEvent& event) override
    {
        if (event.flag)
            report("cancelled");
        else
            report(button.is_pressed() ? "down" : "up");
    }

    void report(const std::string& what)
    {
        reports.push_back(what);
        if (what == trigger)
            std::exchange(reaction, [] {})();
    }

    // Drags and rests before lifting, so that there is no fling.
    void scroll_by(int distance)
    {
        press({ 10, 100 });
        move({ 10, 100 + distance });
        clock += 1000;
        release({ 10, 100 + distance });
        draw();
    }

    void flick(int distance, unsigned milliseconds)
    {
        press({ 10, 100 });
        move({ 10, 100 + distance }, milliseconds);
        release({ 10, 100 + distance });
    }

    std::vector<int> built_indices() const
    {
        std::vector<int> indices;
        for (const auto& item : list->items())
            indices.push_back(item->index());
        return indices;
    }

    // From the list's top; far away for an entry that is not built.
    double top_of(int index) const
    {
        double y = list->offset();
        for (const auto& item : list->items()) {
            if (item->index() == index)
                return y;
            y += item->shown_height();
        }
        return COORDINATE_LIMIT;
    }

    VListWidget* list = nullptr;
    std::u16string usual_node = u"Usual";
    std::map<int, std::u16string> special_nodes;
    int available = std::numeric_limits<int>::max();
    std::vector<int> missing_once;
    int built = 0;
    int refreshed = 0;

    // The handler that reports the trigger runs the reaction, once.
    std::vector<std::string> reports;
    std::string trigger;
    std::function<void()> reaction;
};

}

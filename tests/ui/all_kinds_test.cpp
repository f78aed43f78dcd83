// One screen that uses every kind of widget.

#include "ui/button_widget.h"
#include "ui/checkbox_widget.h"
#include "ui/edit_widget.h"
#include "ui/progress_widget.h"
#include "ui/screen_fixture.h"
#include "ui/vlist_widget.h"

#include <set>
#include <typeindex>

namespace tarvesk {
namespace {

// The screen names fourteen widget types. The label template is a text, but a use may replace its
// type, as the oldtext does. Rows with table_ratio or grow share what height is left over, and the
// test relies on the list, as the last row, reaching down to its lower border.
constexpr auto SKIN = R"yaml(
artwork:
  badge: <svg width="24" height="24"><circle cx="12" cy="12" r="11" fill="#f80"/></svg>
templates:
  label: {type: text, id: "#text", color: "#ffffff", font: {size: 10, face: Tahoma}}
  button:
    parameters: {color: ~}
    type: button
    design_size: [0, 30]
    border_max: [4, 0]
    table_ratio: 1
    children:
      - {type: color, id: "#normal", color: $color}
      - {type: color, id: "#pressed", color: "#ffffff"}
      - {use: label}
  row: {border_min: [8, 4], border_max: [8, 4]}
Screen:
  children:
    - {type: color, color: "#203040"}
    - type: vtable
      children:
        - use: row
          type: htable
          children:
            - {type: image, id: badge, src: badge, grow: 1, alpha: 0, anchor_y: CENTER}
            - {use: label, type: oldtext, text: Shopping list, table_ratio: 1}
        - {use: label, text: Type a name below and add it to the list with the button or the soft key., wrap: 1,
           grow: 1, halign: LEFT, border_min: [8, 0], border_max: [8, 0]}
        - use: row
          type: label_edit
          design_size: [0, 24]
          children:
            - {type: color, color: "#ffffff"}
            - {use: label, id: "#text", text: Name, color: "#808080", halign: LEFT}
            - {type: edit, id: "#edit", halign: LEFT, font: {size: 10, face: Tahoma}}
        - use: row
          type: htable
          children:
            - {use: button, with: {color: "#0000ff"}, id: add, text: Add, bind_key: SOFT_LEFT}
            - type: checkbox
              id: urgent
              text: Urgent
              table_ratio: 1
              children:
                - {use: button, with: {color: "#606060"}, id: "#state_0"}
                - {use: button, with: {color: "#ff0000"}, id: "#state_1"}
        - use: row
          type: clip
          design_size: [0, 8]
          children:
            - {type: color, color: "#000000"}
            - type: progress
              id: fill
              anchor_y: MIN_SIDE_NO_SIZE
              design_size: [0, 100]
              children: [{type: color, id: "#line", color: "#00ff00"}]
        - use: row
          type: node
          table_ratio: 1
          children: [{type: vlist, id: list, children: [{type: color, color: "#101820"}]}]
Entry:
  design_size: [0, 28]
  children:
    - {type: color, color: "#405870", border_max: [0, 1]}
    - {use: label, halign: LEFT, border_min: [6, 0]}
)yaml";

// Adds what was typed to the list, and takes out an entry that is tapped.
struct AllKinds : test::ScreenFixture, ButtonListener, VListItemProvider {
    // Keeps only a reference to the form. Its text is looked up by index when it is loaded, so the
    // list can hand it any row.
    struct Entry final : VListItem {
        explicit Entry(const AllKinds& form)
            : form(form)
        {
        }

        void load_item(VListWidget&, bool) override
        {
            reload(form.skin, u"Entry");
            // Throws when the list has more items than there are names, so the two must change
            // together.
            apply_text(u"#text", form.names.at(index()));
        }

        const AllKinds& form;
    };

    void SetUp() override
    {
        // The skin has to be loaded before show() can build the screen, and the children exist
        // only after that.
        load_skin(SKIN);
        show(u"Screen", { 240, 320 });
        // Only the add button reports to on_click. The checkbox has no listener, so a tap on it
        // adds nothing to the list.
        bind_required_child(root, u"add", this);
        child<VListWidget>(u"list").set_provider(this);
    }

    void on_click(ButtonWidget&, const ButtonEvent&) override
    {
        auto& edit = child<EditWidget>(u"#edit");
        // The name is stored before the list learns of its new count, so an item loaded by that
        // call finds its text.
        names.push_back(edit.text());
        edit.set_text(u"");
        child<VListWidget>(u"list").set_item_count(static_cast<int>(names.size()));
        // The bar is full at four names. The cast comes before the division, since whole numbers
        // would give 0 for one to three names.
        child<ProgressWidget>(u"fill").set_value(static_cast<double>(names.size()) / 4);
    }

    std::unique_ptr<VListItem> create_item(VListWidget&, int) override
    {
        return std::make_unique<Entry>(*this);
    }

    void on_item_activated(VListWidget& list, int index) override
    {
        // The name goes before the item, so that items loaded afterwards read the shifted names.
        // The bar is not updated here and keeps the value of the last click.
        names.erase(names.begin() + index);
        list.remove_item(index);
    }

    // Two pixels in from the top left corner, so that the point lies within the widget and not on
    // its edge.
    IntPair corner_of(std::u16string_view id) const { return child(id).position() + IntPair { 2, 2 }; }
    Pixel color_at(IntPair point) const { return pixel(point.x, point.y); }

    // A key click needs both halves: the button bound to the key clicks on the release.
    void strike(KeyCode code)
    {
        root.on_key({ code, true });
        root.on_key({ code, false });
    }

    std::vector<std::u16string> names;
};

void collect_kinds(const Widget& parent, std::set<std::type_index>& kinds)
{
    for (const auto& owner : parent.children()) {
        const Widget& widget = *owner;
        // The reference makes typeid give the widget's real class, not Widget. The parent passed
        // in is not counted itself.
        kinds.insert(typeid(widget));
        collect_kinds(widget, kinds);
    }
}

TEST_F(AllKinds, LoadLayOutAndTakeStylusKeysAndText)
{
    std::set<std::type_index> kinds;
    collect_kinds(root, kinds);
    // Counted before anything is added to the list, so no Entry is among them.
    EXPECT_EQ(kinds.size(), 14U);
    EXPECT_EQ(child(u"badge").size(), (IntPair { 24, 24 }));
    // The screen is 320 high and the row keeps a border of 4 below it.
    EXPECT_EQ(child(u"list").position().y + child(u"list").size().y, 316);

    // The tap gives the edit field the text that follows. Later names are typed without another
    // tap, so pressing the add button must not take the focus away.
    tap(corner_of(u"#edit"));
    root.on_text(u"Breadd");
    strike(KeyCode::Backspace);
    // SOFT_LEFT is the bind_key of the add button, so the first name is added by key and the other
    // two by taps.
    strike(KeyCode::SOFT_LEFT);
    for (const auto* name : { u"Milk", u"Pears" }) {
        root.on_text(name);
        tap(corner_of(u"add"));
    }
    // Typed but not added: it must still be in the field at the end.
    root.on_text(u"Hon");
    tap(corner_of(u"urgent"));
    run_frames();
    // Entries are 28 high, so this point, 30 below the top of the list, falls on the second one
    // and takes out Milk.
    tap(corner_of(u"list") + IntPair { 0, 28 });
    // Here color_at() only reads pixels and does not draw, so the frames have to run before the
    // colors are checked.
    run_frames(5);

    EXPECT_THAT(names, testing::ElementsAre(u"Bread", u"Pears"));
    EXPECT_EQ(child<VListWidget>(u"list").items().size(), 2U);
    EXPECT_EQ(child<EditWidget>(u"#edit").text(), u"Hon");
    EXPECT_EQ(color_at(corner_of(u"add")), BLUE);
    EXPECT_EQ(color_at(corner_of(u"urgent")), RED);

    // Three quarters of the bar are filled, and the clip keeps the tall line inside it.
    const IntPair bar = child(u"fill").position();
    // The bar is 240 - 2 * 8 = 224 wide, and three quarters of that is 168, so 167 is the last
    // filled column. The clip is 8 high, which makes 7 its last row.
    EXPECT_EQ(color_at(bar + IntPair { 167, 7 }), GREEN);
    EXPECT_EQ(color_at(bar + IntPair { 168, 7 }), BLACK);
    EXPECT_NE(color_at(bar + IntPair { 167, 8 }), GREEN);
}

}
}

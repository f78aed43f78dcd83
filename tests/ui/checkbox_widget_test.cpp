#include "ui/checkbox_widget.h"

#include "ui/button_widget.h"
#include "ui/screen_fixture.h"

namespace tarvesk {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::Throws;

constexpr auto SKIN = R"yaml(
templates:
  box:
    type: checkbox
    id: box
    text: Sound
    children:
      - {type: button, id: "#state_0", children: [{type: color, color: "#ff0000"}]}
      - {type: button, id: "#state_1", children: [{type: color, color: "#00ff00"}]}
Two: {children: [{use: box}]}
Three:
  children:
    - {use: box, states: 3, children: [{type: button, id: "#state_2", children: [{type: color, color: "#0000ff"}]}]}
WrongKind: {children: [{use: box, states: 3, children: [{type: color, id: "#state_2"}]}]}
Absurd: {children: [{use: box, states: 2147483647}]}
Negative: {children: [{use: box, states: -5}]}
)yaml";

struct Checkbox : test::ScreenFixture, CheckboxListener {
    void SetUp() override { load_skin(SKIN); }

    CheckboxWidget& show_box(std::u16string_view node_name)
    {
        show(node_name, { 20, 20 });
        auto& box = child<CheckboxWidget>(u"box");
        box.set_checkbox_listener(this);
        return box;
    }

    Pixel color_after_tap()
    {
        tap({ 5, 5 });
        draw();
        return pixel(5, 5);
    }

    void on_click(CheckboxWidget& box, const ButtonEvent& event) override
    {
        if (!refuses_clicks)
            CheckboxListener::on_click(box, event);
    }

    void on_state_changed(CheckboxWidget& box, const CheckboxChange& change) override
    {
        changes.emplace_back(box.state(), change.by_click);
        if (destroys_box)
            root.delete_children();
    }

    std::vector<std::pair<unsigned, bool>> changes;
    bool refuses_clicks = false;
    bool destroys_box = false;
};

TEST_F(Checkbox, CyclesThroughItsStatesAndLabelsEach)
{
    CheckboxWidget& box = show_box(u"Three");
    EXPECT_EQ(child<ButtonWidget>(u"#state_0").text(), u"Sound");
    for (const Pixel color : { GREEN, BLUE, RED })
        EXPECT_EQ(color_after_tap(), color);
    EXPECT_EQ(child<ButtonWidget>(u"#state_2").text(), u"Sound");

    box.set_state(2, false);
    box.set_state(2, false);
    EXPECT_THAT(changes,
        ElementsAre(FieldsAre(1, true), FieldsAre(2, true), FieldsAre(0, true), FieldsAre(2, false)));
}

TEST_F(Checkbox, AdvancesByItselfUnlessAListenerDecides)
{
    CheckboxWidget& box = show_box(u"Two");
    refuses_clicks = true;
    EXPECT_EQ(color_after_tap(), RED);
    box.set_checkbox_listener(nullptr);
    EXPECT_EQ(color_after_tap(), GREEN);

    // Only the button of the present state counts.
    auto& hidden = child<ButtonWidget>(u"#state_0");
    hidden.set_owner_pressed(true);
    hidden.set_owner_pressed(false);
    EXPECT_EQ(box.state(), 1U);
}

TEST_F(Checkbox, MayBeDestroyedByItsListener)
{
    show_box(u"Two");
    destroys_box = true;
    EXPECT_EQ(color_after_tap(), BLACK);
    EXPECT_EQ(changes.size(), 1U);
}

TEST_F(Checkbox, NeedsAButtonForEveryState)
{
    for (const auto* name : { u"WrongKind", u"Absurd" })
        EXPECT_THAT(
            [&] { root.reload(skin, name); }, Throws<nodrex::NodeNotFound>(FieldsAre(u"box", u"#state_2")));
}

TEST_F(Checkbox, IgnoresStatesThatItDoesNotHave)
{
    show_box(u"Two").set_state(2, false);
    CheckboxWidget& stateless = show_box(u"Negative");
    stateless.next_state(true);
    stateless.set_state(1, false);
    tap({ 5, 5 });
    EXPECT_THAT(changes, testing::IsEmpty());
}

}
}

/*
 * Drives a button with the pointer, a key and its owner, and checks what it reports, what it draws
 * and what it survives. The fixture is the button's listener: each handler turns its call into a
 * short string, and tests compare the strings in order, mostly through take_reports(), which also
 * empties the list. Pixel colors tell which of the button's looks is shown. A test may set
 * fatal_report to have the button destroyed from inside one of its own handlers.
 */
#include "ui/button_widget.h"

#include "ui/screen_fixture.h"
#include "ui/text_widget.h"

namespace tarvesk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// On a screen of 100 by 100 the borders leave "ok" the area from 0, 0 to 40, 30 and "bare" the
// quarter from 50, 50 on. "bare" has neither a pressed nor a disabled look, and its bind_key names
// no key.
constexpr auto SKIN = R"yaml(
Screen:
  id: screen
  children:
    - type: node
      id: group
      children:
        - type: button
          id: ok
          text: Accept
          bind_key: Enter
          border_max: [60, 70]
          children:
            - {type: color, id: "#normal", color: "#0000ff"}
            - {type: color, id: "#pressed", color: "#00ff00"}
            - {type: color, id: "#disabled", color: "#ff0000"}
            - {type: text, id: "#text", anchor_x: MIN_SIDE}
    - type: button
      id: bare
      bind_key: Nonsense
      border_min: [50, 50]
      children:
        - {type: color, id: "#normal", color: "#ffffff"}
)yaml";

constexpr IntPair INSIDE = { 30, 20 };
// Lies between the two buttons, so a release here reaches neither.
constexpr IntPair OUTSIDE = { 45, 45 };

struct Button : test::ScreenFixture, ButtonListener {
    void SetUp() override
    {
        // The words are loaded before the screen is built, so that the label Accept is translated
        // when the button takes it from the skin.
        device.write_text("words.txt", u"Accept=Yes");
        skin.load(u"\\words.txt");
        load_skin(SKIN);
        show(u"Screen", { 100, 100 });
        button = &bind_required_child(root, u"ok", this);
    }

    void on_click(ButtonWidget&, const ButtonEvent& event) override
    {
        click_point = event.point;
        report("click");
    }

    void on_press(ButtonWidget& source, const ButtonEvent& event) override
    {
        // The word comes from the button's own state, so is_pressed() must already have changed
        // when the handler is called.
        report(std::string(source.is_pressed() ? "down" : "up") + (event.flag ? " cancelled" : ""));
    }

    // Uses the movement in steps of 16.
    void on_drag(ButtonWidget&, ButtonDrag& drag) override
    {
        // What is left in carry is added to the next delta. It is set before report(), which may
        // destroy the button.
        drag.carry.x = drag.delta.x % 16;
        report("drag " + std::to_string(drag.delta.x));
    }

    void report(const std::string& what)
    {
        // Recorded before the children are deleted, so the fatal report itself is kept. The
        // handlers call report() last and do not touch the button after it.
        reports.push_back(what);
        if (what == fatal_report)
            root.delete_children();
    }

    std::vector<std::string> take_reports() { return std::exchange(reports, {}); }

    Pixel color_at(IntPair point)
    {
        // Draws first, since a change of state reaches the pixels only with a new drawing.
        draw();
        return pixel(point.x, point.y);
    }

    // Set once in SetUp(). It no longer points to a live button after another show() or a fatal
    // report.
    ButtonWidget* button = nullptr;
    std::vector<std::string> reports;
    IntPair click_point;
    std::string fatal_report; // The handler that reports this destroys the button.
};

TEST_F(Button, ClicksOnlyWhenReleasedInsideAndNotCancelled)
{
    press(INSIDE);
    EXPECT_EQ(color_at(INSIDE), GREEN);
    release(INSIDE);
    EXPECT_EQ(color_at(INSIDE), BLUE);
    EXPECT_THAT(take_reports(), ElementsAre("down", "up", "click"));
    EXPECT_EQ(click_point, INSIDE);

    press(INSIDE);
    release(OUTSIDE);
    EXPECT_THAT(take_reports(), ElementsAre("down", "up"));

    press(INSIDE);
    cancel(INSIDE);
    EXPECT_THAT(take_reports(), ElementsAre("down", "up cancelled"));

    // With reserved set the press is not taken at all, so not even "down" is reported.
    button->on_pointer_button({ .x = INSIDE.x, .y = INSIDE.y, .reserved = 1, .down = true });
    EXPECT_THAT(take_reports(), IsEmpty());
}

TEST_F(Button, UnderADisabledParentLooksDisabledAndNeverClicks)
{
    child(u"group").set_enabled(false);
    // The owner's press reaches the handler even here, but marked as cancelled both ways, and no
    // click follows.
    button->set_owner_pressed(true);
    EXPECT_EQ(color_at(INSIDE), RED);
    button->set_owner_pressed(false);
    EXPECT_THAT(reports, ElementsAre("down cancelled", "up cancelled"));

    child(u"group").set_enabled(true);
    EXPECT_EQ(color_at(INSIDE), BLUE);
}

TEST_F(Button, FallsBackToItsNormalLook)
{
    press({ 70, 70 });
    EXPECT_EQ(color_at({ 70, 70 }), WHITE);
    child(u"bare").set_enabled(false);
    EXPECT_EQ(color_at({ 70, 70 }), WHITE);
}

TEST_F(Button, ClicksOnceWhenTheLastOfItsHoldersLetsGo)
{
    // The unknown key name of "bare" must not make it answer to KeyCode::None.
    EXPECT_FALSE(root.on_key({ KeyCode::None, true }));
    EXPECT_FALSE(root.on_key({ KeyCode::Space, true }));

    // Three holders overlap from here on: the key, the owner and the pointer. Only the first press
    // reports "down", and letting go of the owner and the pointer reports nothing while the key is
    // still held.
    EXPECT_TRUE(root.on_key({ KeyCode::Enter, true }));
    EXPECT_TRUE(root.on_key({ KeyCode::Enter, true, false }));
    button->set_owner_pressed(true);
    tap(INSIDE);
    button->set_owner_pressed(false);
    EXPECT_THAT(take_reports(), ElementsAre("down"));

    EXPECT_TRUE(root.on_key({ KeyCode::Enter, false }));
    EXPECT_THAT(take_reports(), ElementsAre("up", "click"));
    // A click by key has no pointer position and gives the middle of the 40 by 30 button.
    EXPECT_EQ(click_point, (IntPair { 20, 15 }));
}

TEST_F(Button, GivesTheCarryBackInTheNextDrag)
{
    // A move before the press must not count: measured from here, the first drag would be 5 and
    // not 10.
    move({ 5, 0 });
    press({ 0, 0 });
    // Of 10 all is carried, so the step of 10 to 20 gives 20. Of 20 the remainder 4 is carried,
    // and the step of 70 to 90 gives 74.
    for (const int x : { 10, 20, 90 })
        move({ x, 0 });
    EXPECT_THAT(reports, ElementsAre("down", "drag 10", "drag 20", "drag 74"));
}

TEST_F(Button, MayBeDestroyedByAnyHandler)
{
    for (const char* last : { "down", "drag 1", "up", "click" }) {
        // Each round needs a new screen and a new binding, as the one before deleted its children.
        show(u"Screen", { 100, 100 });
        bind_required_child(root, u"ok", this);
        fatal_report = last;
        press(INSIDE);
        move(INSIDE + IntPair { 1, 0 });
        release(INSIDE);
        // Once the button is gone, the rest of the gesture must report nothing, so the fatal
        // report stays the last. With "click" the whole gesture runs first.
        EXPECT_EQ(take_reports().back(), last);
        // A capture left on the deleted button would send later pointer events to it.
        EXPECT_FALSE(root.has_capture());
    }
}

TEST_F(Button, PassesItsTranslatedLabelToItsTexts)
{
    EXPECT_EQ(child<TextWidget>(u"#text").text(), u"Yes");
    // There is no translation for this word, so it arrives as given.
    button->set_text(u"No");
    EXPECT_EQ(child<TextWidget>(u"#text").text(), u"No");
}

TEST_F(Button, BindingTakesAChildOfAnotherKindForMissing)
{
    EXPECT_EQ(button->listener(), static_cast<WidgetListener*>(this));
    // A null listener unbinds, and the button is still returned.
    EXPECT_EQ(bind_child(root, u"ok", nullptr), button);
    EXPECT_EQ(button->listener(), nullptr);
    EXPECT_EQ(button->button_listener(), nullptr);

    // The group is a plain node, not a button. The optional form gives null for it and the
    // required one throws, while the callback form accepts any widget unless a type is asked for.
    EXPECT_EQ(bind_child(root, u"group", this), nullptr);
    EXPECT_THROW(bind_required_child(root, u"group", this), nodrex::NodeNotFound);
    EXPECT_EQ(
        bind_required_child_callback(root, u"group", this).listener(), static_cast<WidgetListener*>(this));
    // The child exists but is not a text. The exception carries the id of the parent searched and
    // the id asked for.
    EXPECT_THAT([&] { bind_required_child_callback<TextWidget>(*button, u"#normal", this); },
        testing::Throws<nodrex::NodeNotFound>(testing::FieldsAre(u"ok", u"#normal")));
}

}
}

#include "hiding_hook.h"
#include "support/random_text.h"
#include "text_fixture.h"
#include "ui/edit_widget.h"
#include "ui/label_edit_widget.h"
#include "ui/skin_errors.h"
#include "ui/widget_host.h"

#include <functional>

namespace tarvesk {
namespace {

using enum KeyCode;
using testing::ElementsAre;

struct FocusHost final : WidgetHost {
    ScreenInfo work_area() const override { return {}; }
    EditWidget* focused_edit() const override { return focus; }
    void set_focus_edit(EditWidget* edit) override { focus = edit; }
    void move_edit_overlay(EditWidget& edit) override { overlay_size = edit.size(); }
    void show_container(RootWidget&, bool) override { }
    bool close_container(RootWidget&) override { return false; }
    void fit_container(RootWidget&) override { }

    EditWidget* focus = nullptr;
    IntPair overlay_size;
};

struct Changes final : EditListener {
    void on_text_changed(EditWidget& edit) override
    {
        texts.push_back(edit.text());
        if (action)
            action();
    }

    std::vector<std::u16string> texts;
    std::function<void()> action;
};

struct EditWidgetTest : test::TextFixture {
    // An edit that has been tapped once.
    EditWidget& focused(const std::string& values, const std::u16string& text, IntPair size)
    {
        auto& edit = build<EditWidget>("type: edit, valign: TOP, " + values, size);
        edit.set_text(text);
        tap({});
        return edit;
    }

    void tap(IntPair point)
    {
        press(point);
        release(point);
    }

    bool key(KeyCode code) { return root.on_key({ code, true }); }

    // The top of the caret in a new frame, or (-1, -1). Unlike the letters it is not marked.
    IntPair painted_caret()
    {
        draw();
        for (int y = 0; y < canvas.size().y; ++y) {
            for (int x = 0; x < canvas.size().x; ++x) {
                if (pixel(x, y) == RED)
                    return { x, y };
            }
        }
        return { -1, -1 };
    }

    struct Step {
        KeyCode key;
        IntPair caret;
    };

    void expect_steps(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            SCOPED_TRACE(&step - steps.data());
            EXPECT_TRUE(key(step.key));
            EXPECT_EQ(painted_caret(), step.caret);
        }
    }
};

TEST_F(EditWidgetTest, AnEditThatIsDestroyedWhileItIsHiddenIsNotTouchedAgain)
{
    FocusHost host;
    auto& edit = build<EditWidget>("type: edit, text: ab", { 50, 20 });
    edit.make_child<test::HidingHook>().action = [&] { root.delete_children(); };
    tap({});
    ASSERT_EQ(host.focus, &edit);
    root.set_visible(false);
    EXPECT_TRUE(root.children().empty());
    EXPECT_EQ(host.focus, nullptr);
}

TEST_F(EditWidgetTest, TheHostsFocusIsTakenByATapAndGivenUpWhenHiddenOrDestroyed)
{
    FocusHost host;
    auto& edit = build<EditWidget>("type: edit, text: ab, background_color: '#010203'", { 50, 20 });
    EXPECT_EQ(edit.background_color(), (Rgba { 1, 2, 3 }));
    EXPECT_EQ(host.overlay_size, (IntPair { 50, 20 }));
    EXPECT_FALSE(key(Backspace));
    EXPECT_TRUE(root.on_text(u"x"));
    EXPECT_EQ(edit.text(), u"ab");
    EXPECT_EQ(painted_caret(), (IntPair { -1, -1 }));

    tap({});
    EXPECT_EQ(host.focus, &edit);
    EXPECT_EQ(painted_caret(), (IntPair { 20, 0 }));
    root.set_visible(false);
    EXPECT_EQ(host.focus, nullptr);

    root.set_visible(true);
    tap({});
    EXPECT_EQ(host.focus, &edit);
    root.delete_children();
    EXPECT_EQ(host.focus, nullptr);
    EXPECT_FALSE(root.on_text(u"x"));
}

TEST_F(EditWidgetTest, WithoutAHostTheEditTappedLastHasTheFocusAlone)
{
    build<Widget>("type: node, children: [{type: edit, id: a, border_max: [50, 0]},"
                  " {type: edit, id: b, border_min: [50, 0]}]",
        { 100, 20 });
    tap({ 10, 5 });
    root.on_text(u"x");
    tap({ 60, 5 });
    EXPECT_FALSE(key(Backspace));
    root.on_text(u"y");
    EXPECT_EQ(root.find_as<EditWidget>(u"a")->text(), u"x");
    EXPECT_EQ(root.find_as<EditWidget>(u"b")->text(), u"y");
}

TEST_F(EditWidgetTest, TellsItsListenerWhichMayDestroyIt)
{
    Changes changes;
    EditWidget& edit = focused("wrap: 0", u"", { 50, 20 });
    edit.set_edit_listener(&changes);
    root.on_text(u"a");
    key(Enter);
    key(Backspace);
    key(Left);
    EXPECT_TRUE(key(Backspace));
    EXPECT_FALSE(key(Del));
    EXPECT_FALSE(root.on_key({ Enter, false }));
    edit.set_text(u"b");
    EXPECT_THAT(changes.texts, ElementsAre(u"a", u"a ", u"a", u"b"));

    changes.action = [&] { root.delete_children(); };
    EXPECT_TRUE(key(Enter));
    EXPECT_TRUE(root.children().empty());
}

TEST_F(EditWidgetTest, AnEmptyEditShowsOnlyItsCaret)
{
    build<EditWidget>("type: edit", { 50, 31 });
    tap({});
    EXPECT_EQ(painted_caret(), (IntPair { 0, 6 }));
    EXPECT_FALSE(key(Left));
}

TEST_F(EditWidgetTest, ASingleLineScrollsToItsCaret)
{
    EditWidget& edit = focused("halign: CENTER", u"a bc", { 100, 20 });
    draw();
    EXPECT_THAT(letters_at(0), ElementsAre(0, 15, 25));

    root.lay_out({}, { 20, 20 });
    EXPECT_EQ(edit.scroll_x(), -15);
    expect_steps(
        { { Up, { 19, 0 } }, { Left, { 10, 0 } }, { Left, { 0, 0 } }, { Left, { 0, 0 } }, { Left, { 0, 0 } },
            { Left, { 0, 0 } }, { Right, { 10, 0 } }, { Right, { 15, 0 } }, { Right, { 19, 0 } } });

    press({ 19, 0 });
    root.on_pointer_move({ .x = -200 });
    EXPECT_EQ(edit.scroll_x(), -35);
    root.on_pointer_move({ .x = 200 });
    EXPECT_EQ(edit.scroll_x(), 0);
}

TEST_F(EditWidgetTest, TheCaretOfASingleLineShowsBesideADecorationAndWhenJustified)
{
    focused("children: [" + decoration("#left", { 20, 20 }) + "]", u"abcdef", { 50, 20 });
    EXPECT_EQ(painted_caret(), (IntPair { 49, 0 }));

    focused("halign: JUSTIFY", u"a b", { 50, 20 });
    expect_steps({ { Left, { 15, 0 } } });
    EXPECT_THAT(letters_at(0), ElementsAre(0, 40));
}

TEST_F(EditWidgetTest, ATapPutsTheCaretIntoTheNearestGap)
{
    const auto caret_after_tap = [&](IntPair point) {
        tap(point);
        return painted_caret();
    };
    focused("halign: LEFT", u"ab cd", { 100, 20 });
    for (const IntPair x : { IntPair { 5, 0 }, { 6, 10 }, { 22, 20 }, { 23, 25 }, { 31, 35 }, { 90, 45 } })
        EXPECT_EQ(caret_after_tap({ x.x, 5 }).x, x.y) << x.x;

    focused("halign: LEFT, wrap: 1", u"abcdef g\n\nh", { 45, 100 });
    EXPECT_EQ(caret_after_tap({ 44, 20 }), (IntPair { 40, 0 }));
    EXPECT_EQ(caret_after_tap({ 2, 21 }), (IntPair { 0, 20 }));
    EXPECT_EQ(caret_after_tap({ 44, 30 }), (IntPair { 35, 20 }));
    EXPECT_EQ(caret_after_tap({ 5, 50 }), (IntPair { 35, 20 })) << "an empty line";
    EXPECT_EQ(caret_after_tap({ 5, 90 }), (IntPair { 35, 20 })) << "below the text";
}

TEST_F(EditWidgetTest, UpAndDownVisitEveryLine)
{
    focused("halign: LEFT, wrap: 1", u"abc de\n\n\nfg", { 45, 100 });
    expect_steps({ { Down, { 20, 80 } }, { Up, { 0, 60 } }, { Up, { 0, 40 } }, { Up, { 0, 20 } },
        { Right, { 10, 20 } }, { Up, { 10, 0 } }, { Up, { 10, 0 } }, { Left, { 0, 0 } }, { Down, { 0, 20 } },
        { Left, { 30, 0 } }, { Down, { 20, 20 } }, { Down, { 0, 40 } }, { Down, { 0, 60 } },
        { Down, { 0, 80 } } });
}

TEST_F(EditWidgetTest, WrappedLinesScrollToTheCaretWhichStandsWhereTheNextLetterGoes)
{
    EditWidget& edit = focused("wrap: 1", u"ab", { 40, 20 });
    expect_steps({ { Enter, { 20, 0 } } });
    EXPECT_EQ(edit.scroll_y(), 20);
    expect_steps({ { Up, { 10, 0 } } });
    EXPECT_EQ(edit.scroll_y(), 0);
}

// What an edit must behave like.
struct PlainString {
    void type(std::u16string_view typed)
    {
        for (const char16_t character : typed) {
            const bool flattened = !wrap && (character == u'\n' || character == u'\r');
            const size_t count = character == u'\t' ? 4 : 1;
            text.insert(caret, count, character == u'\t' || flattened ? u' ' : character);
            caret += count;
        }
    }

    void key(KeyCode code)
    {
        if (code == Enter)
            type(u"\n");
        else if (code == Right)
            caret = std::min(caret + 1, text.size());
        else if (caret > 0 && code == Left)
            --caret;
        else if (caret > 0 && code == Backspace)
            text.erase(--caret, 1);
    }

    bool wrap = false;
    std::u16string text;
    size_t caret = 0;
};

struct RandomEdits : EditWidgetTest, test::RandomText {
    RandomEdits()
        : RandomText(u"abcdef   \n\n\t\r\u2003", 20240611)
    {
    }

    // Where the edit's caret is in the plain text, given that its runs are those of the whole text.
    static size_t offset_of_caret(const EditWidget& edit, std::u16string_view text)
    {
        size_t start = 0;
        for (int run = 0; run < edit.caret().run; ++run)
            start += next_run(text.substr(start)).length();
        EXPECT_LT(edit.caret().index, next_run(text.substr(start)).length());
        EXPECT_GE(edit.caret().index, start == 0 ? -1 : 0);
        return start + edit.caret().index + 1;
    }

    void act(EditWidget& edit, PlainString& plain)
    {
        constexpr KeyCode KEYS[] = { Backspace, Backspace, Backspace, Left, Left, Right, Enter };
        const int action = pick(40);
        if (action < 12) {
            const std::u16string typed = some_text(action < 10 ? 1 : 6);
            root.on_text(typed);
            plain.type(typed);
        } else if (action < 32) {
            // An edit too narrow to show anything leaves the arrow keys to others.
            const KeyCode code = KEYS[pick(std::size(KEYS))];
            if (key(code) || (code != Left && code != Right))
                plain.key(code);
        } else if (action < 36) {
            if (action < 34)
                key(action == 32 ? Up : Down);
            else
                tap({ pick(root.size().x + 1), pick(root.size().y) });
            plain.caret = offset_of_caret(edit, plain.text);
        } else if (action < 39) {
            root.lay_out({}, { pick(90), 60 });
            draw();
        } else if (const std::u16string text = some_text(20); text != edit.text()) {
            edit.set_text(text);
            plain = { plain.wrap, {}, 0 };
            plain.type(text);
            // The widget's text shows the conversions only once it has been edited.
            root.on_text(u"z");
            plain.type(u"z");
        }
    }
};

TEST_F(RandomEdits, ChangeTheTextAsTheyWouldAPlainString)
{
    const std::string decorated = "wrap: 1, halign: JUSTIFY, children: [" + decoration("#left", { 25, 30 })
        + ", " + decoration("#right", { 15, 50 }) + "]";
    for (const std::string& values : { decorated, std::string("wrap: 1"), std::string("halign: LEFT"),
             std::string("halign: RIGHT"), std::string("halign: JUSTIFY") }) {
        SCOPED_TRACE(values);
        EditWidget& edit = focused(values, u"", { 60, 60 });
        PlainString plain { edit.wrap(), {}, 0 };
        for (int step = 0; step < 4000; ++step) {
            act(edit, plain);
            ASSERT_EQ(edit.text(), plain.text) << step;
            ASSERT_EQ(offset_of_caret(edit, plain.text), plain.caret) << step;
        }
    }
}

TEST_F(EditWidgetTest, ALabelEditShowsItsHintWhileItIsEmpty)
{
    Changes changes;
    auto& label = build<LabelEditWidget>(
        "type: label_edit, children: [{type: text, id: '#text'}, {type: edit, id: '#edit'}]", { 50, 20 });
    label.set_edit_listener(&changes);
    tap({});
    root.on_text(u"a");
    EXPECT_FALSE(label.find(u"#text")->visible());
    key(Backspace);
    EXPECT_TRUE(label.find(u"#text")->visible());
    EXPECT_THAT(changes.texts, ElementsAre(u"a", u""));
}

TEST_F(EditWidgetTest, ALabelEditNeedsARealEditAndAHint)
{
    const auto missing = [&](const std::string& children) {
        try {
            build<Widget>("type: label_edit, children: [" + children + "]", {});
        } catch (const nodrex::NodeNotFound& error) {
            return error.parent_id + error.child_id;
        }
        return std::u16string();
    };
    EXPECT_EQ(missing("{type: text, id: '#text'}"), u"it#edit");
    EXPECT_EQ(missing("{type: text, id: '#text'}, {type: text, id: '#edit'}"), u"it#edit");
    EXPECT_EQ(missing("{type: edit, id: '#edit'}"), u"it#text");
}

}
}

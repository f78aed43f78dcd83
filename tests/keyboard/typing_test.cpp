// What taps on the keys send, and what the keys show meanwhile.
#include "keyboard/handheld.h"
#include "platform/utf8.h"
#include "skin/properties.h"

namespace tarvesk::test {

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Typing : testing::Test, Handheld {
    void SetUp() override { start(); }

    std::u16string short_name() const { return form().key(index_of(u"layout"))->text(); }

    PictureValue skin_picture(std::u16string_view node) const
    {
        return form().owner().get_picture(form().owner().find_node(node), u"src");
    }

    bool shows_settings(int index) const
    {
        return form().key_label(index, true)->picture() == skin_picture(u"settings_normal");
    }
};

TEST_F(Typing, SendsTheCallsThatThePanelExpects)
{
    type(u"q ctrl c ctrl shift enter");
    EXPECT_THAT(panel.calls,
        ElementsAre("character 51 80 1 80 71", "character 51 40 1 10000 71", //
            "key 11 4", "key 43 4", "key 43 6", "key 11 6", //
            "key 11 4", "key 10 4", "key d 4", "key d 6", "key 10 6", "key 11 6"));
}

TEST(TypingOnEveryScreen, EachKeyTypesWhatItShows)
{
    for (const Display& display : { PORTRAIT, LANDSCAPE, DENSE_PORTRAIT, DENSE_LANDSCAPE }) {
        Handheld handheld(display);
        handheld.start();
        for (int index = 0; index < KeyboardForm::CHARACTER_KEYS; ++index)
            handheld.hold(handheld.centre_of(index), 0);
        EXPECT_EQ(handheld.type(u"space backspace enter shift Q ctrl a extra 1 layout й"),
            "@qwertyuiop/asdfghjkl'!?zxcvbnm,.<space><back><enter>Q<ctrl+A>1й");
    }
}

TEST_F(Typing, ShiftCtrlAndTheSymbolLayerFollowTheirRules)
{
    // A key can be tapped only while it shows that character, so these check the labels as well.
    const std::pair<std::u16string_view, std::string_view> cases[] = {
        { u"shift Q q", "Qq" },
        { u"shift shift Q W shift q", "QWq" },
        { u"shift shift space q", "<shift+space>q" },
        { u"shift shift enter q shift q shift Q", "<shift+enter>qqQ" },
        { u"shift backspace Q backspace", "<delete>Q<back>" },
        { u"ctrl c c", "<ctrl+C>c" },
        { u"ctrl ctrl c", "c" },
        { u"ctrl shift C c", "<ctrl+C>c" },
        { u"ctrl backspace q ctrl space q", "<ctrl+back>q<ctrl+space>q" },
        { u"extra 1 2 extra q", "12q" },
        { u"extra 1 space q", "1<space>q" },
        { u"extra 1 enter 2", "1<enter>2" },
        { u"extra shift [ ] shift 1", "[]1" },
        { u"ctrl shift shift extra 1 extra q", "1q" },
    };
    for (const auto& [keys, expected] : cases) {
        start();
        EXPECT_EQ(type(keys), expected);
    }
}

TEST_F(Typing, ASlowSecondTapSwitchesShiftOff)
{
    type(u"shift");
    screen.advance(500);
    EXPECT_EQ(type(u"shift q"), "q");
}

TEST_F(Typing, ToggleKeysAndBackspaceShowTheState)
{
    const auto& label = *form().key(index_of(u"backspace"))->find_as<ImageWidget>(u"#label");
    type(u"ctrl shift");
    EXPECT_TRUE(is_pressed(u"shift") && is_pressed(u"ctrl") && !is_pressed(u"extra"));
    EXPECT_EQ(label.picture(), skin_picture(u"image_delete"));

    type(u"extra");
    EXPECT_TRUE(!is_pressed(u"shift") && !is_pressed(u"ctrl") && is_pressed(u"extra"));
    EXPECT_EQ(label.picture(), skin_picture(u"image_backspace"));
}

TEST_F(Typing, TheShiftKeyShowsWhetherTheCapitalsAreLocked)
{
    const auto& label = *form().key(index_of(u"shift"))->find_as<ImageWidget>(u"#label");
    const std::pair<std::u16string_view, std::u16string_view> steps[] = {
        { u"shift", u"image_shift" },
        { u"shift", u"image_capitals_lock" },
        { u"Q", u"image_capitals_lock" },
        { u"enter", u"image_shift" }, // The keys are in lower case again.
        { u"extra shift", u"image_capitals_lock" },
        { u"shift", u"image_shift" },
    };
    for (const auto& [keys, picture] : steps) {
        type(keys);
        EXPECT_EQ(label.picture(), skin_picture(picture)) << "after " << platform::to_utf8(keys);
    }
    EXPECT_NE(skin_picture(u"image_shift"), skin_picture(u"image_capitals_lock"));
}

TEST_F(Typing, ArrowsArePicturesAndVirtualKeys)
{
    type(u"extra");
    EXPECT_EQ(form().key(LEFT_ARROW_KEY)->text(), u"");
    EXPECT_EQ(form().key_label(LEFT_ARROW_KEY, false)->picture(), skin_picture(u"left_pressed"));
    for (const int index : { LEFT_ARROW_KEY, LEFT_ARROW_KEY + 1, LEFT_ARROW_KEY + 2, 19 })
        tap(centre_of(index));
    type(u"shift ctrl");
    panel.text = "";
    tap(centre_of(LEFT_ARROW_KEY));
    EXPECT_EQ(type(u"extra"), "<ctrl+shift+left>");
    EXPECT_THAT(panel.calls, testing::IsSupersetOf({ "key 25 4", "key 26 4", "key 27 4", "key 28 4" }));
    EXPECT_EQ(form().key_label(LEFT_ARROW_KEY, true)->picture(), PictureValue());
}

TEST_F(Typing, TheLayoutKeyGoesBackAfterTypingAndOnWithout)
{
    const std::pair<std::u16string_view, std::u16string_view> steps[] = {
        { u"layout", u"RU" }, { u"й layout", u"EN" }, { u"layout", u"DE" },
        { u"extra 1 shift layout", u"RU" }, // Symbols do not count as typing.
    };
    for (const auto& [keys, name] : steps) {
        type(keys);
        EXPECT_EQ(short_name(), name);
    }
    EXPECT_EQ(type(u"ф ctrl с"), "ф<ctrl+C>");

    start();
    EXPECT_EQ(short_name(), u"RU");
}

TEST_F(Typing, ADisabledLayoutStopsTypingAtTheNextShowing)
{
    type(u"shift");
    enable_layouts({ u"russian" });
    show();
    EXPECT_EQ(short_name(), u"RU");
    EXPECT_EQ(type(u"Й й"), "Йй");
}

TEST_F(Typing, ALayoutThatCannotBeShownIsNotTypedFrom)
{
    device.switch_log(true);
    for (const std::u16string_view broken :
        { u"", u"short xx\nline1 ййййййййййй\n", u"short xx\nline1 й\nline2 й\nline3 й\n",
            u"short xx\nline1 ййййййййййййййййййййййййййййййййй\nline2 й\nline3 й\n" }) {
        write_layout_file("russian.txt", broken);
        start();
        enable_layouts({ u"english", u"russian" });
        EXPECT_EQ(type(u"layout q ."), "q.");
        EXPECT_EQ(short_name(), u"EN");

        // With nothing to fall back on, the keys are blank and silent.
        start();
        tap(centre_of(0));
        tap(centre_of(SETTINGS_KEY));
        EXPECT_EQ(form().key(0)->text(), u"");
        EXPECT_EQ(type(u"layout q"), "q");
    }
    EXPECT_THAT(device.log(), HasSubstr("(!Error) with loading layout\n"));
}

TEST_F(Typing, TheSettingsKeyStartsTheProgramWhoseChangesHoldFromTheNextPress)
{
    install_settings_program();
    EXPECT_FALSE(shows_settings(SETTINGS_KEY));
    type(u"extra");
    EXPECT_TRUE(shows_settings(SETTINGS_KEY));

    tap(centre_of(SETTINGS_KEY));
    EXPECT_EQ(typed(), "");
    EXPECT_EQ(settings_program_start(), "0");

    write_settings("board_style flat_zoom\nsettings_id 7");
    enable_layouts({ u"german" });
    press(centre_of(u"1"));
    screen.advance(FULL_ZOOM);
    EXPECT_TRUE(magnifier_visible());
    lift();
    EXPECT_TRUE(shows_settings(7));
    EXPECT_EQ(short_name(), u"DE");
    EXPECT_EQ(type(u"… extra ü"), "1…ü");
}

TEST_F(Typing, ASettingsKeyOutsideTheCharactersIsNone)
{
    for (const int id : { -1, 33, 39, 40, 2147483647 }) {
        start("settings_id " + std::to_string(id));
        EXPECT_EQ(type(u"extra … enter space"), "…<enter><space>") << id;
        EXPECT_EQ(form().key(index_of(u"layout"))->text(), u"EN");
    }
}

TEST_F(Typing, NothingIsSentWithoutACallback)
{
    input_method->RegisterCallback(nullptr);
    type(u"q space ctrl c shift");
    input_method->RegisterCallback(&panel);
    EXPECT_EQ(type(u"W"), "W");
}

TEST_F(Typing, TheLogNamesNoCharacterThatWasTyped)
{
    type(u"q");
    device.switch_log(true);
    type(u"w");
    EXPECT_THAT(device.log(), HasSubstr("process key :*, *\non character :*\non character\n"));
    EXPECT_THAT(device.log(), testing::Not(HasSubstr(":q")));
    type(u"space");
    EXPECT_THAT(device.log(), HasSubstr("process key :36, space\nZiVodudoza::space\n"));
}

}

}

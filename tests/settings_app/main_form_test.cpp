/*
 * Checks the commands of the settings menu and the choice of the interface language. Each test
 * gets a simulated device with the shipped files, and the fixture loads skin and language and
 * builds the form as a program would. choose() plays one menu command and returns the next menu as
 * text, so a test reads as a series of taps. Effects are confirmed from outside the form, through
 * fresh settings objects, files and the registry.
 */
#include "core/registry.h"
#include "platform/memory_screen.h"
#include "settings_app/languages.h"
#include "settings_app/main_form.h"
#include "shell/skin_application.h"
#include "skin/properties.h"
#include "support/test_device.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tarvesk {
namespace {

constexpr char16_t PRODUCT_KEY[] = u"HKEY_CURRENT_USER\\Software\\Orlent\\Tarvesk";

std::u16string registry_string(const char16_t* key, const char16_t* name)
{
    // The result of the read is dropped, so a missing value and an empty one both come out as
    // empty text.
    std::u16string text;
    read_registry_string(key, name, text);
    return text;
}

// A test program's own folder is \Windows.
void add_language(const test::TestDevice& device, const std::string& name)
{
    // The only entry translates "name" into the language's own name, which lets tests tell which
    // file was loaded.
    device.write_bytes("Windows/" + name + ".lng", "name " + name);
}

struct Commands : testing::Test {
    Commands()
    {
        // The files have to be there before anything below reads them. That is why the settings
        // and the form are optional members, built here and not with the fixture.
        device.add_shipped_data();
        add_language(device, "english");
        skin.load_skin(u"%program_files%/Orlent/Tarvesk/skins/bin/default.skin", get_screen_info());
        skin.load(u"%app_path%/english.lng");
        layouts.emplace();
        form.emplace(skin, *layouts, zoom.emplace());
    }

    // The keys of the menu that follows; "+" marks a checked entry and "!" a red one.
    std::u16string choose(const std::u16string& key)
    {
        // Acts on the state that earlier calls left behind, so the order of choose() calls in a
        // test matters.
        form->menu().open(key, u"", !application.has_containers());
        std::u16string keys;
        for (const MenuItem& item : form->menu().items())
            keys +=
                make_text(item.checked ? "+" : "", item.style == u"MenuElementRed" ? "!" : "", item.key, " ");
        return keys;
    }

    test::TestDevice device;
    platform::MemoryScreen screen;
    SkinApplication application { u"Tarvesk" };
    Properties skin;
    std::optional<LayoutSettings> layouts;
    std::optional<ZoomSettings> zoom;
    // Declared last and so destroyed first, before the settings it was built with.
    std::optional<MainForm> form;
};

TEST_F(Commands, TheMainMenuShowsAndTogglesWhatTheFileHolds)
{
    EXPECT_EQ(choose(u"MainMenu"), u"Layouts_List +Smart_Zoom Zoom_Types !Close ");
    // Choosing the entry switches it off and shows the main menu again, now without the "+".
    EXPECT_EQ(choose(u"Smart_Zoom"), u"Layouts_List Smart_Zoom Zoom_Types !Close ");

    // A new object reads the stored settings, which proves that the toggle was saved and not just
    // shown.
    ZoomSettings of_keyboard;
    EXPECT_FALSE(of_keyboard.smart_zoom);
    of_keyboard.smart_zoom = true;
    of_keyboard.save();
    // An unknown key changes nothing and leads to the main menu. The "+" is back because the menu
    // follows what another settings object has saved.
    EXPECT_EQ(choose(u"unknown"), u"Layouts_List +Smart_Zoom Zoom_Types !Close ");
}

TEST_F(Commands, AStyleIsSavedAndLeadsBackToTheMainMenu)
{
    EXPECT_EQ(choose(u"Zoom_Types"), u"flat_zoom glass_zoom +i_zoom simple !Cancel ");
    // The answer is the main menu and not the list of styles, so one choice closes that list.
    EXPECT_TRUE(choose(u"glass_zoom").starts_with(u"Layouts_List"));
    EXPECT_EQ(ZoomSettings().board_style, BoardStyle::GlassZoom);
    EXPECT_EQ(choose(u"Zoom_Types"), u"flat_zoom +glass_zoom i_zoom simple !Cancel ");
}

TEST_F(Commands, LayoutsAreToggledInAMenuThatStaysOpen)
{
    EXPECT_EQ(choose(u"Layouts_List"), u"+English Deutch French +Russian !Back ");
    EXPECT_EQ(choose(u"French"), u"+English Deutch +French +Russian !Back ");
    EXPECT_EQ(choose(u"English"), u"English Deutch +French +Russian !Back ");
    // The file is read only after both are gone, the form first because it was built with the
    // layouts. Only the checked layouts are in it, numbered from 0.
    form.reset();
    layouts.reset();
    EXPECT_EQ(
        device.read_text(test::PRODUCT / "layouts/layouts.ini"), u"layout_0=russian\nlayout_1=French\n");
}

TEST_F(Commands, ALanguageIsRememberedOnlyWhenItWasSwitchedTo)
{
    EXPECT_EQ(choose(u"Language"), u"+Language#english !Cancel ");
    add_language(device, "Russian");
    add_language(device, "sub/hidden");
    // The entry appears once there is a second language to choose. The one in the subfolder
    // doesn't count.
    EXPECT_TRUE(choose(u"MainMenu").starts_with(u"Language "));
    EXPECT_EQ(choose(u"Language"), u"Language#Russian +Language#english !Cancel ");

    // The current language, one without a file and one in a subfolder: none of them may switch the
    // language or be remembered.
    for (const char16_t* key : { u"Language#english", u"Language#missing", u"Language#sub/hidden" })
        choose(key);
    EXPECT_EQ(skin.translate(u"name"), u"english");
    EXPECT_EQ(registry_string(PRODUCT_KEY, u"Language"), u"");

    // The space matters: the main menu starts with "Language ", while the list of languages would
    // start with "Language#".
    EXPECT_TRUE(choose(u"Language#Russian").starts_with(u"Language "));
    EXPECT_EQ(skin.translate(u"name"), u"Russian");
    EXPECT_EQ(registry_string(PRODUCT_KEY, u"Language"), u"Russian");
}

TEST_F(Commands, TheDefaultInputMethodCanBeChosen)
{
    const char16_t* key = u"HKEY_CURRENT_USER\\ControlPanel\\SIP";
    // The menu that follows is of no interest here, only the value written to the registry.
    choose(u"Set As Default");
    EXPECT_EQ(registry_string(key, u"DefaultIM"), u"{5B1C7D20-4E93-4A6F-8C21-0D4E7A9B3F15}");
    choose(u"Return Default");
    EXPECT_EQ(registry_string(key, u"DefaultIM"), u"{42429667-ae04-11d0-a4f8-00aa00a749b9}");
}

TEST(Languages, TheUsersChoiceComesBeforeTheSystemsThenEnglishThenAny)
{
    const test::TestDevice device;
    // Starts with an empty dictionary each time, so the name can't come from an earlier load.
    const auto loaded = [] {
        KeyValueFile dictionary;
        return load_language(dictionary, u"Tarvesk") ? dictionary.translate(u"name") : u"none";
    };
    // Makes German the system's language for this test.
    setenv("LC_ALL", "de_DE.UTF-8", true);
    add_language(device, "sub/hidden");
    write_registry_string(PRODUCT_KEY, u"Language", u"sub\\hidden");
    // The user's choice names a file that exists, but in a subfolder, so nothing is loaded.
    EXPECT_EQ(loaded(), u"none");

    // Chosen before its file exists, so the search has to go on to the next best language until
    // the last round.
    write_registry_string(PRODUCT_KEY, u"Language", u"zulu");
    // From the weakest claim to the strongest: any language, English, the system's and the user's.
    // Each new file must win over those already there.
    for (const char* better : { "afrikaans", "english", "german", "zulu" }) {
        add_language(device, better);
        EXPECT_EQ(loaded(), make_text(better));
    }
    // The environment belongs to the whole process, so later tests would see the German setting
    // too.
    unsetenv("LC_ALL");
}

}
}

// The installed settings program, together with the running panel.
#include "core/registry.h"
#include "end_to_end/settings_visit.h"
#include "keyboard/model/layout_settings.h"
#include "keyboard/model/zoom_settings.h"
#include "system/rect.h"

#include <X11/keysym.h>
#include <gmock/gmock.h>

namespace tarvesk::test {
namespace {

// Drives the settings program through its menus and then checks what it left behind: the settings
// read back in this process, the registry value and the keys of the panel. The fixture gives each
// of its tests a new Handheld for the desktop in the test's parameter, and after the test it
// demands that the panel's error stream is empty. A SettingsVisit waits for the main menu, so a
// test taps or starts the program before it makes one. The rotation test builds its own Handheld,
// because it needs the desktop that can turn.
class SettingsTest : public testing::TestWithParam<Desktop> {
protected:
    // The settings program that the keyboard starts writes to the panel's standard error.
    void TearDown() override { EXPECT_EQ(handheld.panel().errors(), ""); }

    bool panel_is_gone()
    {
        return platform::is_empty(handheld.keyboard_rect()) && platform::is_empty(handheld.bar_rect());
    }

    void expect_typing_works()
    {
        handheld.type(u"english", u"back\n");
        EXPECT_EQ(handheld.terminal().next_line(), "back");
    }

    Handheld handheld { INSTALLED_DEVICE, { .desktop = GetParam() } };
};

TEST_P(SettingsTest, ChangesReachTheFilesTheRegistryAndTheKeyboard)
{
    handheld.tap_key(u"extra");
    handheld.tap_settings_key();
    SettingsVisit settings(handheld);
    EXPECT_TRUE(panel_is_gone());
    settings.choose_style(u"glass_zoom");
    settings.choose_language(u"russian");
    // Deutch goes on before the other two go off, so the list of enabled layouts never runs empty
    // on the way.
    settings.toggle_layout(u"Deutch");
    settings.toggle_layout(u"English");
    settings.toggle_layout(u"Russian");
    settings.close();

    const ZoomSettings zoom;
    EXPECT_EQ(zoom.board_style, BoardStyle::GlassZoom);
    EXPECT_THAT(LayoutSettings::get_enabled_layouts(), testing::ElementsAre(u"Deutch"));
    std::u16string language;
    read_registry_string(u"HKEY_CURRENT_USER\\Software\\Orlent\\Tarvesk", u"Language", language);
    EXPECT_EQ(language, u"russian");

    handheld.tap_key(u"extra");
    handheld.type(u"deutch", u"Grüß");
    handheld.hold(u"deutch", u'e');
    EXPECT_EQ(platform::width_of(handheld.await_magnifier()), zoom.glass_zoom_window_size.x);
    handheld.user().release();
    handheld.tap_key(u"enter");
    EXPECT_EQ(handheld.terminal().next_line(), "Grüße");
}

TEST_P(SettingsTest, ASecondCopyEndsAndTheBackKeyEndsTheFirst)
{
    const std::unique_ptr<ChildProcess> first = handheld.start(SETTINGS_PROGRAM);
    SettingsVisit settings(handheld);
    // The visit above has already waited for the main menu, so the first copy is up before this
    // one starts.
    EXPECT_EQ(handheld.start(SETTINGS_PROGRAM)->wait(), 0);
    settings.await_main_menu();

    const XId window = handheld.user().visible_window("Tarvesk");
    // Escape goes to the window that has the focus, so it is sent only once the settings window
    // has it.
    await("the focus", [&] { return handheld.user().focus() == window; });
    handheld.user().hit_key(XK_Escape);
    EXPECT_EQ(first->wait(), 0) << first->errors();
    settings.await_end();
    expect_typing_works();
}

TEST_P(SettingsTest, ThePanelComesBackWhenTheProgramIsKilled)
{
    handheld.tap_options_entry();
    const SettingsVisit settings(handheld);
    for (const pid_t process : handheld.processes_of(SETTINGS_PROGRAM))
        kill(process, SIGKILL);
    handheld.await_keyboard();
    // A killed program cannot hand the focus back, so the test does it here, where await_end()
    // would only wait for it.
    handheld.user().set_focus(handheld.terminal().window());
    expect_typing_works();
}

INSTANTIATE_TEST_SUITE_P(Desktops, SettingsTest, testing::Values(Desktop::Bare, Desktop::Openbox),
    [](const auto& info) { return info.param == Desktop::Bare ? "Bare" : "Openbox"; });

TEST(RotationTest, TheSettingsProgramFollowsTheScreen)
{
    Handheld handheld(INSTALLED_DEVICE, { .desktop = Desktop::Rotatable });
    handheld.tap_options_entry();
    SettingsVisit settings(handheld);
    handheld.rotate("left");
    // The visit's picture and tap positions date from before the turn, so the main menu is matched
    // anew before the first tap.
    settings.await_main_menu();
    settings.choose_style(u"simple");
    settings.close();

    handheld.type(u"english", u"wide\n");
    EXPECT_EQ(handheld.terminal().next_line(), "wide");
}

}
}

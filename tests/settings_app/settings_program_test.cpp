/*
 * Drives the settings program as a whole: a test prepares a device with a skin and a language
 * file, schedules stylus, key or resize input on the memory screen and then calls the program,
 * which returns when that input has ended it. Input must therefore be scheduled before the call.
 * The outcome is read from the exit code, the settings file, the screen's pixels or the captured
 * error output.
 */
#include "platform/keys.h"
#include "platform/memory_screen.h"
#include "platform/windows.h"
#include "settings_app/settings_program.h"
#include "support/fixture_skin.h"

#include <gmock/gmock.h>

namespace tarvesk {
namespace {

using testing::HasSubstr;

// A menu whose entries are 40 pixels high and start at the top of the screen.
const std::string MENU = R"(
Menu: {children: [{type: node, id: panel, children: [{type: vlist, id: vlist}]}]}
MenuElement: {design_size: [0, 40], children: [{type: color, color: "#0000ff"}]}
)";
const std::string CLOSING_ENTRY = "MenuElementRed: {design_size: [0, 40]}";

struct SettingsProgram : testing::Test {
    SettingsProgram() { device.write_bytes("Windows/english.lng", "Close Quit"); }

    // Runs the program, which is expected to show a message box, and answers the box's text.
    std::string run_to_failure()
    {
        // Scheduled before the program starts, because the call below does not come back until
        // Return has answered the box.
        screen.schedule(100, [&] {
            EXPECT_TRUE(FindWindow(u"Dialog", u"Tarvesk"));
            screen.key_down(VK_RETURN);
        });
        testing::internal::CaptureStderr();
        const int result = run_settings_program(u"");
        std::string shown = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, -1);
        return shown;
    }

    void tap_entry_at(DWORD time, int index)
    {
        // Adding 20 aims at the middle of an entry: index 3 covers rows 120 to 159 and is tapped
        // at 140. The point is computed now and copied, since index is gone when the lambda runs.
        screen.schedule(time, [this, point = POINT { 100, 40 * index + 20 }] {
            screen.stylus_down(point);
            screen.stylus_up(point);
        });
    }

    test::TestDevice device;
    platform::MemoryScreen screen;
};

TEST_F(SettingsProgram, TapsChangeASettingAndCloseEndsIt)
{
    test::compile_fixture_skin(device, MENU + CLOSING_ENTRY);
    tap_entry_at(500, 2);
    tap_entry_at(1000, 0);
    // This tap ends the program, so it has to be the latest of the three.
    tap_entry_at(1500, 3);
    EXPECT_EQ(run_settings_program(u""), 0);
    EXPECT_NE(device.read_text(test::PRODUCT / "settings.txt").find(u"board_style flat_zoom"),
        std::u16string::npos);
}

TEST_F(SettingsProgram, ItFollowsATurnOfTheScreenAndTheBackKeyEndsIt)
{
    test::compile_fixture_skin(device, MENU + CLOSING_ENTRY);
    screen.schedule(500, [&] { screen.resize(320, 240); });
    screen.schedule(1000, [&] {
        // Column 319 exists only after the turn, and 0x001F is the entries' #0000ff as a 16-bit
        // pixel.
        EXPECT_EQ(screen.pixel(319, 0), 0x001F);
        screen.key_down(VK_ESCAPE);
    });
    EXPECT_EQ(run_settings_program(u""), 0);
    EXPECT_FALSE(FindWindow(u"ZuriduvClass_Tarvesk", nullptr));
}

TEST_F(SettingsProgram, AMissingOrUnsuitableSkinIsReported)
{
    EXPECT_THAT(run_to_failure(), HasSubstr("NoSkins"));
    // The first run above had no skin at all. These have no menu, a menu without MenuElementRed,
    // and a MenuElementRed with an unknown child type.
    for (const std::string& skin :
        { std::string("Other: {id: other}"), MENU, MENU + "MenuElementRed: {children: [{type: unknown}]}" }) {
        test::compile_fixture_skin(device, skin);
        EXPECT_THAT(run_to_failure(), HasSubstr("NoSkins"));
    }
}

TEST_F(SettingsProgram, MissingLanguagesAreReportedBeforeAnyFileIsWritten)
{
    test::compile_fixture_skin(device, MENU + CLOSING_ENTRY);
    std::filesystem::remove(device.folder() / "Windows/english.lng");
    EXPECT_THAT(run_to_failure(),
        HasSubstr("No languages, please reinstall\nНе найдены языковые файлы, нужна переустановка"));
    EXPECT_FALSE(device.exists(test::PRODUCT / "settings.txt"));
}

}
}

// What an install leaves, and what the panel says on a device that lacks something.
#include "core/registry.h"
#include "end_to_end/handheld.h"
#include "platform/utf8.h"
#include "system/rect.h"

#include <X11/keysym.h>
#include <gmock/gmock.h>

namespace tarvesk::test {
namespace {

// Runs the installed panel as a child process and checks the files, exit status and error text it
// leaves. GoogleTest builds a new fixture for each test, and its constructor copies the installed
// device, so a test may delete files and registry keys without spoiling the next one. Tests start
// the panel from that copy, wait until a window, log entry or exit shows it has got far enough,
// and then compare its error output.
class InstallationTest : public testing::Test {
protected:
    InstallationTest() { copy_device(INSTALLED_DEVICE, device); }

    ChildProcess start_panel(const ChildProcess::Environment& environment = {}) const
    {
        return ChildProcess({ device.folder() / PANEL_PROGRAM }, environment);
    }

    // MatchesRegex has to match the whole output, and neither wildcard part accepts a newline, so
    // a second line of errors fails the check just as a missing message does. The words go into
    // the pattern as regex text.
    void expect_refusal(const std::string& words, const ChildProcess::Environment& environment = {}) const
    {
        ChildProcess panel = start_panel(environment);
        EXPECT_EQ(panel.wait(), EXIT_FAILURE);
        EXPECT_THAT(panel.errors(), testing::MatchesRegex("[^\n]*" + words + "[^\n]*\n"));
    }

    TestDevice device;
};

TEST_F(InstallationTest, InstallingAgainKeepsWhatIsTheUsers)
{
    constexpr char16_t KEY[] = u"HKEY_CURRENT_USER\\Software\\Orlent\\Tarvesk";
    device.write_text(PRODUCT / "settings.txt", u"board_style flat_zoom\n");
    device.write_text(PRODUCT / "layouts/layouts.ini", u"layout_0=french\n");
    write_registry_string(KEY, u"Language", u"german");
    // With one shipped file gone, its return proves that the install really copied files;
    // otherwise the checks on kept settings would also pass for an install that did nothing.
    std::filesystem::remove(device.folder() / PRODUCT / "layouts/french.txt");

    ChildProcess install({ CMAKE_PROGRAM, "--install", BUILD_FOLDER, "--prefix", device.folder() });
    ASSERT_EQ(install.wait(), 0) << install.errors();

    EXPECT_TRUE(device.exists(PRODUCT / "layouts/french.txt"));
    EXPECT_EQ(device.read_text(PRODUCT / "settings.txt"), u"board_style flat_zoom\n");
    EXPECT_EQ(device.read_text(PRODUCT / "layouts/layouts.ini"), u"layout_0=french\n");
    std::u16string language;
    read_registry_string(KEY, u"Language", language);
    EXPECT_EQ(language, u"german");
}

TEST_F(InstallationTest, ThePanelSaysInOneLineWhyItCannotRun)
{
    expect_refusal("display", { { "DISPLAY", "" } });

    const XServer server;
    {
        const XUser user;
        const ChildProcess first = start_panel();
        // The second panel starts only once the first shows its bar; started earlier, the two
        // would race.
        await("the first panel", [&] { return user.visible_window("Input panel bar") != 0; });
        expect_refusal("already running");
    }

    // The library goes while its registration still stands, so loading is the step that fails.
    // Deleting the registration afterwards brings out the other message, though the library is
    // still missing.
    std::filesystem::remove(device.folder() / PRODUCT / "tarvesk.dll");
    expect_refusal("cannot load the input method");

    delete_registry_key(u"HKEY_CLASSES_ROOT\\CLSID");
    expect_refusal("no input method is registered");
}

TEST_F(InstallationTest, WithoutASkinThePanelShowsAMessageAndLivesOn)
{
    std::filesystem::remove_all(device.folder() / PRODUCT / "skins");
    const XServer server;
    XUser user;
    ChildProcess panel = start_panel();
    await("the message box", [&] { return user.focus() == user.visible_window("Tarvesk"); });
    EXPECT_EQ(panel.errors(), "Tarvesk: NoSkins\n");

    user.hit_key(XK_Return);
    await("the bar", [&] { return user.visible_window("Input panel bar") != 0; });
    panel.send_signal(SIGTERM);
    EXPECT_EQ(panel.wait(), 0) << panel.errors();
}

// Xephyr without XTest inside an Xvfb that has it, which brings the taps. The log shows that the keyboard
// takes them.
TEST_F(InstallationTest, WithoutXTestThePanelSaysOnceThatNoKeyCanBeSent)
{
    const XServer outer;
    // Connected before the inner server starts, this user finds the Xephyr window on the outer
    // screen and taps there, while the later one looks up the panel's windows inside it.
    XUser hand;
    const XServer server({ "Xephyr", "-screen", "240x320", "-extension", "XTEST" });
    const XUser user;
    device.switch_log(true);
    const ChildProcess panel = start_panel();
    XId keyboard = 0;
    await("the keyboard", [&] { return (keyboard = user.visible_window("Input panel")) != 0; });

    const RECT window = hand.rect_of(hand.visible_window_titled("Xephyr"));
    const RECT board = user.rect_of(keyboard);
    // The board's middle is in inner-screen coordinates, so the Xephyr window's origin is added:
    // with the window at left 10 and a board from 0 to 240, x is 10 + 120 = 130.
    const POINT key = { window.left + (board.left + board.right) / 2,
        window.top + (board.top + board.bottom) / 2 };
    constexpr int TAPS = 3;
    for (int tap = 0; tap < TAPS; ++tap)
        hand.tap(key);
    // Waiting until all three taps are logged makes the exact comparison below prove that the
    // message came once, not once for each tap.
    await("the taps in the log", [&] {
        const std::string log = platform::to_utf8(device.read_text("Temp/input-panel.txt"));
        int keys = 0;
        for (std::size_t at = log.find("process key"); at != std::string::npos;
             at = log.find("process key", at + 1))
            ++keys;
        return keys >= TAPS;
    });
    EXPECT_EQ(panel.errors(), "input-panel: no key can be sent, since the X server has no XTest extension\n");
}

// Unset, it is 96 without a word.
TEST_F(InstallationTest, ADensityThatIsNoWholeNumberUpTo960IsSaidOnceAndTakenAs96)
{
    const XServer server;
    const XUser user;
    const SIZE board = SkinModel({ 240, 320 }, 96).board_size();
    const std::string panel_program = device.folder() / PANEL_PROGRAM;
    // The empty optional leaves the variable unset, while "" sets it to nothing and must be
    // reported. "96abc" shows that a valid number followed by other characters is refused too.
    for (const std::optional<std::string>& setting :
        { std::optional<std::string>(), { "abc" }, { "-5" }, { "100000" }, { "96abc" }, { "" } }) {
        SCOPED_TRACE(setting ? "\"" + *setting + "\"" : "unset");
        // The unset case uses env -u, so that a value inherited from the shell running the tests
        // cannot reach the panel.
        const ChildProcess panel(setting
                ? std::vector<std::string> { "env", "TARVESK_DPI=" + *setting, panel_program }
                : std::vector<std::string> { "env", "-u", "TARVESK_DPI", panel_program });
        await("the keyboard at 96 dpi", [&] {
            const RECT keyboard = user.rect_of(user.visible_window("Input panel"));
            return SIZE { platform::width_of(keyboard), platform::height_of(keyboard) } == board;
        });
        EXPECT_EQ(panel.errors(),
            setting ? "TARVESK_DPI takes a whole number from 1 to 960, not \"" + *setting
                    + "\"; going on at 96 dpi.\n"
                    : "");
    }
}

}
}

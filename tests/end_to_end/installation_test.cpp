// What an install leaves, and what the panel says on a device that lacks something.
#include "core/registry.h"
#include "end_to_end/handheld.h"

#include <X11/keysym.h>
#include <gmock/gmock.h>

namespace tarvesk::test {
namespace {

class InstallationTest : public testing::Test {
protected:
    InstallationTest() { copy_device(INSTALLED_DEVICE, device); }

    ChildProcess start_panel(const ChildProcess::Environment& environment = {}) const
    {
        return ChildProcess({ device.folder() / PANEL_PROGRAM }, environment);
    }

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
        await("the first panel", [&] { return user.visible_window("Input panel bar") != 0; });
        expect_refusal("already running");
    }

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

}
}

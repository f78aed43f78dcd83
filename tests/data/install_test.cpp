// Installing the data, for the first time and over a user's files.

#include "keyboard/model/layout_settings.h"
#include "keyboard/model/zoom_settings.h"
#include "support/test_device.h"

#include <cstdlib>
#include <gmock/gmock.h>

namespace tarvesk::test {
namespace {

// Runs CMake's install step from the build folder into a test device's folder, then checks the
// outcome both through the settings classes and by looking at single files. One test installs with
// no user files written beforehand; the other writes two first and expects to read them back
// unchanged.
bool install_into(const TestDevice& device)
{
    const std::string command = "'" CMAKE_PROGRAM "' --install '" DATA_BUILD_FOLDER "' --prefix '"
        + device.folder().string() + "' >/dev/null";
    // A zero status needs both the shell and the install to succeed, so the callers can stop
    // before they look at a half-filled folder.
    return std::system(command.c_str()) == 0;
}

TEST(InstalledData, ANewUserGetsTwoLayoutsAndTheLens)
{
    const TestDevice device;
    ASSERT_TRUE(install_into(device));

    EXPECT_THAT(LayoutSettings::get_enabled_layouts(), testing::ElementsAre(u"English", u"Russian"));
    EXPECT_EQ(ZoomSettings().board_style, BoardStyle::IZoom);
    for (const char* path : { "skins/bin/default.skin", "skins/bin/lens.bmp", "english.lng",
             "layouts/symbolic_layout.xtr", "layouts/virtual_keys/vk_keys.ini" })
        EXPECT_TRUE(device.exists(PRODUCT / path)) << path;
}

TEST(InstalledData, TheUsersChoicesSurviveAnotherInstall)
{
    const TestDevice device;
    // Both files differ from what the first test finds after a fresh install, so an overwrite
    // would show.
    device.write_text(PRODUCT / "settings.txt", u"board_style simple\n");
    device.write_text(PRODUCT / "layouts/layouts.ini", u"layout_0=french\n");
    ASSERT_TRUE(install_into(device));

    EXPECT_EQ(device.read_text(PRODUCT / "settings.txt"), u"board_style simple\n");
    EXPECT_EQ(device.read_text(PRODUCT / "layouts/layouts.ini"), u"layout_0=french\n");
}

}
}

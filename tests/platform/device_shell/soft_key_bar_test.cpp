/*
 * Puts the soft key bar of SHCreateMenuBar on an in-memory screen, feeds it keys and stylus
 * strokes, and checks which messages reach the parent window. The fixture builds the screen, then
 * the parent, then the bar, since each needs the one before. Input goes in through the screen, and
 * the messages are dispatched before the parent's record is read. Other tests look at the bar's
 * rectangle, visibility or pixels instead.
 */
#include "fake_panel.h"
#include "platform/memory_screen.h"
#include "platform/modules.h"
#include "platform/shell.h"
#include "platform/windows/test_window.h"

#include <gmock/gmock.h>

namespace tarvesk::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

constexpr LPARAM AS_HOT_KEY = 0x30003;

HWND create_bar(HWND parent, UINT resource = 0)
{
    SHMENUBARINFO info = { .hwndParent = parent, .nToolBarId = resource };
    return SHCreateMenuBar(&info) ? info.hwndMB : nullptr;
}

// A press and its release as WM_HOTKEY. The key sits in the high word of lParam and MOD_KEYUP in
// the low word marks the release, so for VK_F1 (0x70) the press carries 0x700000.
auto hot_key(BYTE key)
{
    return ElementsAre(
        Received { WM_HOTKEY, key, key << 16 }, Received { WM_HOTKEY, key, key << 16 | MOD_KEYUP });
}

// Compares the message numbers alone, so it does not tell which key was pressed.
auto plain_key()
{
    return ElementsAre(Field(&Received::message, WM_KEYDOWN), Field(&Received::message, WM_KEYUP));
}

class SoftKeyBar : public testing::Test {
protected:
    std::vector<Received> press(BYTE key)
    {
        screen.key_down(key);
        screen.key_up(key);
        return keys_received();
    }

    std::vector<Received> stroke(int from_x, int to_x)
    {
        // Row 310 lies within the bar, which covers rows 294 to 319 of this screen.
        screen.stylus_down({ from_x, 310 });
        screen.stylus_up({ to_x, 310 });
        return keys_received();
    }

    std::vector<Received> keys_received()
    {
        screen.dispatch_messages();
        // Takes just the key messages, so that painting or focus messages cannot upset the exact
        // lists that the tests expect.
        return parent.take({ WM_HOTKEY, WM_KEYDOWN, WM_KEYUP });
    }

    platform::MemoryScreen screen;
    TestWindow parent { { 0, 0, 240, 320 } };
    HWND bar = create_bar(parent);
};

TEST(SoftKeyBarPlace, IsTheBottomOfTheScreenAtEitherDensity)
{
    // The bar is 26 pixels high at 96 dpi and 52 at 192: 640 - 26 = 614 and 640 - 52 = 588.
    for (const auto& [dpi, top] : { std::pair(96, 614), std::pair(192, 588) }) {
        const platform::MemoryScreen screen(480, 640, dpi);
        const TestWindow parent;
        RECT rect;
        GetWindowRect(create_bar(parent), &rect);
        EXPECT_EQ(rect, (RECT { 0, top, 480, 640 }));
    }
}

TEST_F(SoftKeyBar, GoesWithItsParent)
{
    DestroyWindow(parent);
    EXPECT_FALSE(IsWindow(bar));
    // The parent's handle is stale by now, and a bar needs a living parent.
    EXPECT_EQ(create_bar(parent), nullptr);
    EXPECT_EQ(create_bar(nullptr), nullptr);
}

TEST_F(SoftKeyBar, OverriddenKeysArriveAsHotKeysUnlessTheProgramTakesAllKeys)
{
    SendMessage(bar, SHCMBM_OVERRIDEKEY, VK_F1, AS_HOT_KEY);
    EXPECT_THAT(press(VK_F1), hot_key(VK_F1));
    EXPECT_THAT(press(VK_F2), plain_key());

    // The override outlasts this: once the input is closed again, F1 is a hot key without another
    // message to the bar.
    GXOpenInput();
    EXPECT_THAT(press(VK_F1), plain_key());
    GXCloseInput();
    EXPECT_THAT(press(VK_F1), hot_key(VK_F1));

    // The low word names the flag to change and the high word gives its new value, so this clears
    // SHMBOF_NOTIFY.
    SendMessage(bar, SHCMBM_OVERRIDEKEY, VK_F1, MAKELONG(SHMBOF_NOTIFY, 0));
    EXPECT_THAT(press(VK_F1), plain_key());
}

TEST_F(SoftKeyBar, ItsHalvesAreTheSoftKeysAndLeaveTheFocusAlone)
{
    EXPECT_THAT(stroke(10, 10), plain_key());
    SendMessage(bar, SHCMBM_OVERRIDEKEY, VK_F1, AS_HOT_KEY);
    SendMessage(bar, SHCMBM_OVERRIDEKEY, VK_F2, AS_HOT_KEY);
    // The halves of the 240 pixels meet at 120, so 119 is the last column of F1 and 120 the first
    // of F2. A stroke that starts in one half and ends in the other presses neither.
    EXPECT_THAT(stroke(119, 119), hot_key(VK_F1));
    EXPECT_THAT(stroke(120, 120), hot_key(VK_F2));
    EXPECT_THAT(stroke(119, 120), IsEmpty());
    EXPECT_EQ(GetFocus(), parent);
}

TEST_F(SoftKeyBar, LiesAboveAFullScreenParent)
{
    parent.fill(RED);
    SHFullScreen(parent, SHFS_HIDETASKBAR);
    SetForegroundWindow(parent);
    screen.dispatch_messages();
    EXPECT_EQ(screen.pixel(10, 293), RED);
    EXPECT_NE(screen.pixel(10, 294), RED);
}

TEST_F(SoftKeyBar, LeavesItsPlaceToARunningPanelAndKeepsItsKeys)
{
    SendMessage(bar, SHCMBM_OVERRIDEKEY, VK_F1, AS_HOT_KEY);
    {
        const FakePanel panel;
        EXPECT_FALSE(IsWindowVisible(create_bar(parent)));
        // A bar that already exists looks for the panel again when it gets this message, so the
        // test sends it after the panel comes and after it goes.
        SendMessage(bar, WM_SETTINGCHANGE, SPI_SETSIPINFO, 0);
        EXPECT_FALSE(IsWindowVisible(bar));
        EXPECT_THAT(press(VK_F1), hot_key(VK_F1));
    }
    SendMessage(bar, WM_SETTINGCHANGE, SPI_SETSIPINFO, 0);
    EXPECT_TRUE(IsWindowVisible(bar));
}

TEST_F(SoftKeyBar, ShowsTheCaptionsOfItsResource)
{
    constexpr BYTE ONLY_RIGHT[] = { '\r', '\n', 'O', 'K', '\n' };
    const platform::Resource resources[] = { { platform::ResourceType::MenuBar, 5, ONLY_RIGHT } };
    const platform::ResourceTable table(resources);
    const RECT left = { 0, 294, 120, 320 };
    const RECT right = { 120, 294, 240, 320 };
    screen.dispatch_messages();
    // Without captions both halves look alike, so the left one serves as the blank picture for
    // both.
    const auto blank = screen_pixels(left);
    EXPECT_EQ(screen_pixels(right), blank);

    create_bar(parent, 5);
    screen.dispatch_messages();
    EXPECT_EQ(screen_pixels(left), blank);
    EXPECT_NE(screen_pixels(right), blank);
}

}
}

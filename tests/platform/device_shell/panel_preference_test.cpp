#include "fake_panel.h"
#include "platform/memory_screen.h"
#include "platform/shell.h"
#include "platform/windows/test_window.h"

#include <gtest/gtest.h>

namespace tarvesk::test {
namespace {

class PanelPreference : public testing::Test {
protected:
    PanelPreference() { SHInitExtraControls(); }

    static HWND create(LPCWSTR window_class, HWND parent, DWORD style = SHOWN_CHILD)
    {
        return CreateWindowEx(0, window_class, u"", style, 0, 0, 50, 20, parent, nullptr, nullptr, nullptr);
    }

    platform::MemoryScreen screen;
    FakePanel panel;
    TestWindow parent;
};

TEST_F(PanelPreference, ThePanelFollowsTheFocusOfSiblingEditsOnly)
{
    const HWND first = create(u"Edit", parent);
    const HWND second = create(u"Edit", parent);
    ASSERT_NE(create(u"SIPPREF", parent, WS_CHILD), nullptr);
    const TestWindow other_control({ 0, 0, 10, 10 }, SHOWN_CHILD, parent);
    const TestWindow other_window;
    SetFocus(create(u"Edit", other_window));
    SetFocus(other_control);
    EXPECT_EQ(panel.requests, 0);

    SetFocus(first);
    SetFocus(second);
    EXPECT_TRUE(panel.up);
    EXPECT_EQ(panel.requests, 1);

    SetForegroundWindow(other_window);
    EXPECT_FALSE(panel.up);
    SetForegroundWindow(parent);
    EXPECT_TRUE(panel.up);
    DestroyWindow(second);
    EXPECT_FALSE(panel.up);
}

TEST_F(PanelPreference, APanelThatWasPutAwayStaysAwayUntilItIsUsedAgain)
{
    const HWND edit = create(u"Edit", parent);
    const HWND preference = create(u"SIPPREF", parent, WS_CHILD);
    SetFocus(edit);
    panel.up = false;
    SetFocus(parent);
    DestroyWindow(preference);

    create(u"SIPPREF", parent, WS_CHILD);
    SetFocus(edit);
    EXPECT_FALSE(panel.up);

    panel.up = true;
    SetFocus(parent);
    EXPECT_FALSE(panel.up);
    SetFocus(edit);
    EXPECT_TRUE(panel.up);
}

}
}

#include "platform/memory_screen.h"
#include "platform/shell.h"
#include "platform/windows.h"

#include <gtest/gtest.h>

#include <functional>

namespace platform {
namespace {

HWND the_box()
{
    return FindWindow(u"Dialog", u"Caption");
}

RECT box_rect()
{
    RECT rect;
    GetWindowRect(the_box(), &rect);
    return rect;
}

class MessageBoxTest : public testing::Test {
protected:
    // Whether the box went away by the action. One that did not is closed afterwards.
    bool is_dismissed_by(const std::function<void()>& action, LPCWSTR text = u"Text")
    {
        bool stayed = false;
        screen.schedule(100, action);
        screen.schedule(200, [&] { stayed = PostMessage(the_box(), WM_CLOSE, 0, 0) && the_box(); });
        EXPECT_EQ(MessageBox(nullptr, text, u"Caption", MB_OK), IDOK);
        EXPECT_FALSE(the_box());
        screen.advance(200);
        return !stayed;
    }

    void tap_above_bottom(int distance)
    {
        const POINT point = { 120, box_rect().bottom - distance };
        screen.stylus_down(point);
        screen.stylus_up(point);
    }

    MemoryScreen screen;
};

TEST_F(MessageBoxTest, StaysUntilItIsDismissed)
{
    EXPECT_TRUE(is_dismissed_by([&] { tap_above_bottom(25); }));
    EXPECT_TRUE(is_dismissed_by([&] { screen.key_down(VK_RETURN); }));
    EXPECT_TRUE(is_dismissed_by([&] { screen.key_down(VK_ESCAPE); }));
    EXPECT_FALSE(is_dismissed_by([&] { tap_above_bottom(60); }));
    EXPECT_FALSE(is_dismissed_by([&] { screen.key_down('A', u'a'); }));
}

TEST_F(MessageBoxTest, KeepsItsButtonOnTheScreenUnderAnyText)
{
    const std::u16string text = std::u16string(30, u'\n') + u"The end";
    EXPECT_TRUE(is_dismissed_by([&] { tap_above_bottom(25); }, text.c_str()));
}

TEST_F(MessageBoxTest, LeavesTheQuitMessageForTheProgram)
{
    screen.schedule(100, [] { PostQuitMessage(7); });
    MessageBox(nullptr, u"Text", u"Caption", MB_OK);
    MSG message;
    ASSERT_TRUE(PeekMessage(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 7u);
}

TEST(MessageBoxWithoutScreenTest, OnlyWritesToStandardError)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBox(nullptr, u"Нет файла\n", u"Caption", MB_OK), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Caption: Нет файла\n");
}

}
}

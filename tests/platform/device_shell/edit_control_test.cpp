#include "platform/drawing.h"
#include "platform/edit_control.h"
#include "platform/keys.h"
#include "platform/memory_screen.h"
#include "platform/utf8.h"
#include "platform/windows/test_window.h"
#include "support/fixed_font.h"

#include <gmock/gmock.h>

namespace tarvesk::test {
namespace {

constexpr DWORD ONE_LINE = ES_AUTOHSCROLL;
constexpr DWORD WRAPPING = ES_MULTILINE | ES_AUTOVSCROLL;

// Room for five characters and the caret.
constexpr int WIDTH = 5 * fixed_font::CHARACTER_WIDTH + 1;
constexpr int LINE = fixed_font::HEIGHT;

class EditControl : public testing::Test {
protected:
    EditControl()
    {
        fixed_font::install(device);
        LOGFONT description = { .lfHeight = -12 };
        fixed_font::FACE.copy(description.lfFaceName, LF_FACESIZE - 1);
        font = CreateFontIndirect(&description);
        parent.on(WM_CTLCOLOREDIT, [this](WPARAM context, LPARAM) {
            SetTextColor(reinterpret_cast<HDC>(context), RGB(255, 0, 0));
            return reinterpret_cast<LRESULT>(brush);
        });
    }

    ~EditControl() override
    {
        DeleteObject(font);
        DeleteObject(brush);
    }

    // With the focus, the caret at the end, and room for one line or for two.
    void create(DWORD style, LPCWSTR initial_text)
    {
        DestroyWindow(edit);
        edit = CreateWindowEx(0, u"Edit", initial_text, SHOWN_CHILD | style, 0, 0, WIDTH,
            style == ONE_LINE ? LINE : 2 * LINE, parent, reinterpret_cast<HMENU>(7), nullptr, nullptr);
        select(GetWindowTextLength(edit), -1);
        SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        SetFocus(edit);
        screen.dispatch_messages();
    }

    void select(int start, int end) const { SendMessage(edit, EM_SETSEL, start, end); }

    void press(BYTE key, WCHAR character = 0)
    {
        screen.key_down(key, character);
        screen.key_up(key);
        screen.dispatch_messages();
    }

    void type(WCHAR character) { press('A', character); }

    void tap(POINT point)
    {
        screen.stylus_down(point);
        screen.stylus_up(point);
        screen.dispatch_messages();
    }

    std::string text() const
    {
        std::u16string buffer(GetWindowTextLength(edit), u'\0');
        GetWindowText(edit, buffer.data(), static_cast<int>(buffer.size()) + 1);
        return platform::to_utf8(buffer);
    }

    // The top of the caret, which alone has ink in the first row of a line.
    std::optional<POINT> caret() const
    {
        for (const int y : { 0, LINE }) {
            for (int x = 0; x < WIDTH; ++x) {
                if (screen.pixel(x, y) == RED)
                    return POINT { x, y };
            }
        }
        return std::nullopt;
    }

    TestDevice device;
    platform::MemoryScreen screen;
    TestWindow parent;
    HFONT font = nullptr;
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    HWND edit = nullptr;
};

TEST_F(EditControl, KeysMoveTheCaretAndEdit)
{
    const struct {
        DWORD style;
        LPCWSTR text;
        std::vector<BYTE> keys;
        const char* result; // A bar is typed last, and shows where the caret was.
    } cases[] = {
        { ONE_LINE, u"", { VK_BACK, VK_DELETE, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN }, "|" },
        { ONE_LINE, u"abc", { VK_LEFT, VK_BACK }, "a|c" },
        { ONE_LINE, u"abc", { VK_HOME, VK_BACK, VK_RIGHT, VK_DELETE }, "a|c" },
        { ONE_LINE, u"a\nbcdefgh", { VK_HOME, VK_END, VK_RETURN, VK_UP }, "a\nbcdefgh|" },
        { ONE_LINE, u"😀😀😀", { VK_BACK, VK_LEFT, VK_DELETE }, "😀|" },
        { WRAPPING, u"ab", { VK_LEFT, VK_RETURN }, "a\n|b" },
        { WRAPPING, u"a\r\nb", { VK_HOME, VK_BACK }, "a|b" },
        { WRAPPING, u"a\r\n", { VK_UP, VK_END }, "a|\r\n" },
        { WRAPPING, u"abc def", { VK_HOME }, "abc |def" },
        { WRAPPING, u"abc def", { VK_UP, VK_HOME, VK_END }, "abc| def" },
        { WRAPPING, u"abcdefgh", { VK_UP }, "abc|defgh" },
        { WRAPPING, u"abcd\n\nefg", { VK_UP, VK_UP, VK_UP }, "abc|d\n\nefg" },
        { WRAPPING, u"abcd\ne", { VK_UP, VK_END, VK_DOWN, VK_DOWN }, "abcd\ne|" },
    };
    for (const auto& each : cases) {
        create(each.style, each.text);
        for (const BYTE key : each.keys)
            press(key);
        type(u'|');
        EXPECT_EQ(text(), each.result);
    }
}

TEST_F(EditControl, BackspaceAndEnterActOnceAsKeyCharacterOrBoth)
{
    create(WRAPPING, u"abcd");
    press(VK_BACK, u'\b');
    press(VK_BACK);
    SendMessage(edit, WM_CHAR, u'\b', 0);
    press(VK_RETURN, u'\r');
    SendMessage(edit, WM_CHAR, u'\r', 0);
    press(VK_ESCAPE, u'\x1B');
    EXPECT_EQ(text(), "a\n\n");
}

TEST_F(EditControl, TypingReplacesTheSelection)
{
    const std::tuple<int, int, const char*> cases[] = { { 1, 3, "a|d" }, { 3, 1, "a|d" }, { 0, -1, "|" },
        { 99, 99, "abcd|" }, { -1, 0, "abcd|" } };
    for (const auto& [start, end, result] : cases) {
        create(ONE_LINE, u"abcd");
        select(start, end);
        type(u'|');
        EXPECT_EQ(text(), result);
    }
}

TEST_F(EditControl, ATapTakesTheFocusAndPutsTheCaretAtTheNearestGap)
{
    const std::tuple<DWORD, LPCWSTR, POINT, const char*> cases[] = {
        { ONE_LINE, u"abc", { 14, 5 }, "a|bc" },
        { ONE_LINE, u"abc", { 15, 5 }, "ab|c" },
        { ONE_LINE, u"abc", { 50, 5 }, "abc|" },
        { ONE_LINE, u"abcdefgh", { 0, 5 }, "abc|defgh" },
        { WRAPPING, u"abc", { 10, 39 }, "a|bc" },
        { WRAPPING, u"abc def ghi", { 50, 5 }, "abc def| ghi" },
    };
    for (const auto& [style, initial_text, point, result] : cases) {
        create(style, initial_text);
        SetFocus(parent);
        tap(point);
        type(u'|');
        EXPECT_EQ(text(), result);
    }
}

TEST_F(EditControl, IsPaintedInItsParentsColoursWithACaretWhileItHasTheFocus)
{
    create(ONE_LINE, u"a b");
    EXPECT_EQ(screen.pixel(5, 10), RED);
    EXPECT_EQ(screen.pixel(12, 10), GREEN);
    EXPECT_EQ(screen.pixel(20, 10), RED);
    EXPECT_EQ(caret(), (POINT { 25, 0 }));

    SetFocus(parent);
    screen.dispatch_messages();
    EXPECT_EQ(caret(), std::nullopt);
}

TEST_F(EditControl, ScrollsToKeepTheCaretInView)
{
    create(ONE_LINE, u"abcdefg");
    EXPECT_EQ(caret(), (POINT { 50, 0 }));
    press(VK_BACK);
    EXPECT_EQ(caret(), (POINT { 50, 0 }));
    press(VK_HOME);
    EXPECT_EQ(caret(), (POINT { 0, 0 }));

    create(WRAPPING, u"a\nbb\nccc        ");
    EXPECT_EQ(caret(), (POINT { 50, LINE }));
    press(VK_UP);
    EXPECT_EQ(caret(), (POINT { 20, 0 }));
    press(VK_UP);
    EXPECT_EQ(caret(), (POINT { 10, 0 }));
}

TEST_F(EditControl, WrapsAnewWhenItIsResizedEvenToNothing)
{
    create(WRAPPING, u"abcd");
    MoveWindow(edit, 0, 0, 0, 0, TRUE);
    type(u'e');
    MoveWindow(edit, 0, 0, 31, 2 * LINE, TRUE);
    parent.fill(BLUE);
    screen.dispatch_messages();
    EXPECT_EQ(caret(), (POINT { 20, LINE }));
}

TEST_F(EditControl, ReportsEachChangeOnceTheTextCanBeRead)
{
    create(ONE_LINE, u"");
    std::vector<std::string> reported;
    parent.on(WM_COMMAND, [&](WPARAM wparam, LPARAM lparam) {
        EXPECT_EQ(wparam, MAKELONG(7, EN_CHANGE));
        EXPECT_EQ(reinterpret_cast<HWND>(lparam), edit);
        reported.push_back(text());
        return 0;
    });
    SetWindowText(edit, u"a");
    press(VK_BACK);
    type(u'я');
    SetWindowText(edit, nullptr);
    EXPECT_THAT(reported, testing::ElementsAre("a", "яa", ""));
}

TEST_F(EditControl, MayBeDestroyedByItsParentDuringAnyNotification)
{
    for (const UINT notification : { WM_COMMAND, WM_CTLCOLOREDIT }) {
        create(WRAPPING, u"a");
        parent.on(notification, [&](WPARAM, LPARAM) { return DestroyWindow(edit); });
        press(VK_BACK, u'\b');
        EXPECT_FALSE(IsWindow(edit));
        parent.on(notification, [](WPARAM, LPARAM) { return 0; });
    }
}

}
}

/*
 * Checks how window classes and windows are created, related, found and destroyed. The first tests
 * take fixed cases; the last lets Storm do random things to windows from inside their own message
 * handlers. Storm keeps its TestWindow objects after their windows are gone, so calls also get
 * dead handles, and at the end the records show whether each created window was destroyed once.
 */
#include "platform/memory_screen.h"
#include "platform/windows/test_window.h"

#include <gmock/gmock.h>

#include <deque>
#include <random>
#include <utility>

namespace tarvesk::test {
namespace {

using testing::ElementsAre;

struct WindowTree : testing::Test {
    platform::MemoryScreen screen;
};

// Makes a window that no object owns. It passes no creation parameter, so it doesn't suit the
// TestWindow class, whose procedure needs one.
HWND create(LPCWSTR class_name, DWORD style = 0, HWND parent = nullptr)
{
    return CreateWindowEx(0, class_name, u"", style, 0, 0, 9, 9, parent, nullptr, nullptr, nullptr);
}

TEST_F(WindowTree, ClassIsRegisteredOnceAndStaysWhileItHasWindows)
{
    const WNDCLASS plain = { .lpfnWndProc = DefWindowProc, .lpszClassName = u"Plain" };
    EXPECT_TRUE(RegisterClass(&plain));
    EXPECT_FALSE(RegisterClass(&plain));

    HWND window = create(u"Plain");
    EXPECT_FALSE(UnregisterClass(u"Plain", nullptr));
    // The default handling of WM_CLOSE destroys the window, which frees the class for removal.
    SendMessage(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(UnregisterClass(u"Plain", nullptr));
    EXPECT_EQ(create(u"Plain"), nullptr);
}

TEST_F(WindowTree, CreationFailsWithoutAParentOrWhenRefused)
{
    const WNDCLASS refusing = {
        .lpfnWndProc = [](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
            // Answering -1 to WM_CREATE refuses the window, and CreateWindowEx() then returns
            // null.
            return message == WM_CREATE ? -1 : 0;
        },
        .lpszClassName = u"Refusing",
    };
    RegisterClass(&refusing);

    EXPECT_EQ(create(u"Refusing", WS_VISIBLE), nullptr);
    // The refused window must not stay behind in the list of windows.
    EXPECT_EQ(FindWindow(u"Refusing", nullptr), nullptr);
    // A child style without a parent can't be created. The temporary object lives until the check
    // is done.
    EXPECT_FALSE(IsWindow(TestWindow({}, WS_CHILD, nullptr)));
}

TEST_F(WindowTree, ChildrenAndOwnedWindowsGoWithTheWindow)
{
    TestWindow window;
    const TestWindow child({}, WS_CHILD, window);
    const TestWindow owned({}, WS_POPUP, child);
    bool child_was_there = false;
    // Notes that the child still exists when its parent hears of the end, so the parent is told
    // first.
    window.on(WM_DESTROY, [&](WPARAM, LPARAM) { return child_was_there = IsWindow(child); });
    EXPECT_EQ(GetParent(owned), nullptr);
    // Would make the window a descendant of itself, so it has to fail.
    EXPECT_EQ(SetParent(window, child), nullptr);

    EXPECT_TRUE(DestroyWindow(window));

    EXPECT_TRUE(child_was_there);
    EXPECT_EQ(child.count_of(WM_DESTROY), 1);
    // The owner was given as child, yet the popup goes along when the top-level window is
    // destroyed.
    EXPECT_FALSE(IsWindow(owned));
    EXPECT_FALSE(DestroyWindow(window));
}

TEST_F(WindowTree, TopLevelWindowsAreEnumeratedFoundAndNamed)
{
    const TestWindow shown;
    const TestWindow child({}, WS_CHILD, shown);
    const TestWindow hidden({}, WS_POPUP);
    SetWindowText(shown, u"Заголовок");
    SetWindowText(child, u"Child");

    std::vector<HWND> found;
    // A plain callback can't capture, so the list travels as the LPARAM.
    const auto collect = [](HWND window, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
    };
    EnumWindows(collect, reinterpret_cast<LPARAM>(&found));
    // From the top down, hence the newest first. Hidden windows are included and children are not.
    EXPECT_THAT(found, ElementsAre(HWND { hidden }, HWND { shown }));
    EXPECT_EQ(FindWindow(TestWindow::CLASS_NAME, u"Заголовок"), shown);
    EXPECT_EQ(FindWindow(nullptr, u"Child"), nullptr);

    // Room for four characters and the closing zero, so both texts below are cut to four.
    WCHAR text[5];
    EXPECT_EQ(GetWindowTextLength(shown), 9);
    EXPECT_EQ(GetWindowText(shown, text, 5), 4);
    EXPECT_EQ(std::u16string(text), u"Заго");
    EXPECT_EQ(GetClassName(shown, text, 5), 4);
    EXPECT_EQ(std::u16string(text), u"Test");
}

// Handlers that destroy, hide, reparent and refocus windows at random, in the middle of those very calls.
class Storm {
public:
    explicit Storm(platform::MemoryScreen& screen)
        : screen(screen)
    {
    }

    // Does one random thing. Most actions send messages whose handlers call this again, so actions
    // nest inside each other until the depth limit turns the inner calls into nothing.
    void act()
    {
        if (depth == DEEPEST)
            return;
        ++depth;
        // Adding is listed twice, which gives it two chances in eleven against one for destroying,
        // so the supply of windows doesn't run out.
        const std::function<void()> actions[] = {
            [&] { add_window(); },
            [&] { add_window(); },
            [&] { DestroyWindow(any_window()); },
            [&] { ShowWindow(any_window(), below(2) ? SW_SHOW : SW_HIDE); },
            [&] { MoveWindow(any_window(), below(40), below(40), below(90), below(90), TRUE); },
            [&] { SetParent(any_window(), below(2) ? any_window() : nullptr); },
            [&] { SetFocus(any_window()); },
            [&] { SetCapture(any_window()); },
            [&] { UpdateWindow(any_window()); },
            [&] {
                screen.stylus_down({ below(60), below(60) });
            },
            [&] { screen.dispatch_messages(); },
        };
        actions[below(std::size(actions))]();
        --depth;
    }

    // Answers how many windows were not sent exactly one WM_DESTROY.
    std::ptrdiff_t finish()
    {
        // Keeps the handlers quiet: a window added by one of them would change the deque during
        // the loop.
        depth = DEEPEST;
        for (const TestWindow& window : windows)
            DestroyWindow(window);
        return std::count_if(windows.begin(), windows.end(), [](const TestWindow& window) {
            // Comparing the two counts also passes a window whose creation failed, with 0 of each.
            return window.count_of(WM_DESTROY) != window.count_of(WM_CREATE);
        });
    }

private:
    static constexpr int DEEPEST = 3;
    static constexpr int RECENT = 6;

    // From 0 to limit - 1, so limit must be positive.
    int below(int limit) { return static_cast<int>(random() % limit); }

    HWND any_window()
    {
        // Age 0 is the newest window. Staying among the last few makes live windows likely, and
        // null comes out while there are fewer than that.
        const int age = below(RECENT);
        return age < std::ssize(windows) ? HWND { windows.rbegin()[age] } : nullptr;
    }

    void add_window()
    {
        // The deque must not change while it builds an element.
        const int outer_depth = std::exchange(depth, DEEPEST);
        HWND parent = below(3) ? any_window() : nullptr;
        // A deque doesn't move its elements as it grows at the end, so the object pointers stored
        // with the windows and this reference stay good.
        TestWindow& window =
            windows.emplace_back(RECT { 0, 0, 50, 50 }, below(2) ? SHOWN_CHILD : WS_VISIBLE, parent);
        depth = outer_depth;
        // Set only after creation, so the first messages of the new window don't start further
        // actions.
        for (UINT message : { WM_DESTROY, WM_SIZE, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_CAPTURECHANGED,
                 WM_LBUTTONDOWN }) {
            window.on(message, [this](WPARAM, LPARAM) {
                act();
                return 0;
            });
        }
    }

    platform::MemoryScreen& screen;
    // A fixed seed repeats the same sequence, so the step named in a failure can be reached again.
    std::mt19937 random { 1 };
    std::deque<TestWindow> windows;
    int depth = 0;
};

TEST_F(WindowTree, HandlersMayDoAnythingAtAnyTime)
{
    Storm storm(screen);
    for (int step = 0; step < 3000; ++step) {
        storm.act();
        // Whatever the handlers did, the focus must not be left on a destroyed window.
        ASSERT_TRUE(!GetFocus() || IsWindow(GetFocus())) << "step " << step;
    }
    EXPECT_EQ(storm.finish(), 0);
    EXPECT_EQ(FindWindow(nullptr, nullptr), nullptr);
}

}
}

/*
 * Checks where stylus and key events end up and what the receiving window is told. Events are
 * queued on the simulated screen, and the fixture's two helpers dispatch them before they take the
 * recorded messages, so a test can queue a whole gesture first. Stylus positions go in as screen
 * coordinates and come out relative to the window that gets them.
 */
#include "platform/keys.h"
#include "platform/memory_screen.h"
#include "platform/windows/test_window.h"

#include <gmock/gmock.h>

namespace tarvesk::test {
namespace {

using testing::ElementsAre;

struct Input : testing::Test {
    std::vector<Received> stylus_messages(TestWindow& target)
    {
        // Each window keeps its own record, so asking for the child's messages first does not lose
        // those of its parent.
        screen.dispatch_messages();
        return target.take({ WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP });
    }

    std::vector<Received> key_messages()
    {
        screen.dispatch_messages();
        return child.take({ WM_KEYDOWN, WM_KEYUP, WM_CHAR });
    }

    platform::MemoryScreen screen;
    TestWindow window { { 20, 20, 120, 120 } };
    // On the screen it spans 30 to 70 both ways, as its place counts from the parent's corner at
    // 20, 20.
    TestWindow child { { 10, 10, 50, 50 }, SHOWN_CHILD, window };
};

TEST_F(Input, StylusReachesTheDeepestShownWindowInItsOwnCoordinates)
{
    // Covers the whole of window, child included, and would take the tap if hidden windows
    // counted.
    const TestWindow hidden({ 0, 0, 100, 100 }, WS_CHILD, window);
    screen.stylus_down({ 31, 32 });
    // Outside both windows and without a capture, so neither of them hears of the move.
    screen.stylus_move({ 5, 5 });
    screen.stylus_up({ 70, 25 });

    EXPECT_THAT(stylus_messages(child), ElementsAre(Received { WM_LBUTTONDOWN, 0, MAKELONG(1, 2) }));
    EXPECT_THAT(stylus_messages(window), ElementsAre(Received { WM_LBUTTONUP, 0, MAKELONG(50, 5) }));
}

TEST_F(Input, CaptureTakenByTheTapHoldsForEventsAlreadyQueued)
{
    child.on(WM_LBUTTONDOWN, [&](WPARAM, LPARAM) { return SetCapture(child) != nullptr; });
    screen.stylus_down({ 30, 30 });
    // Queued before the child has seen the tap. The receiver must therefore be chosen on delivery,
    // when the capture is set: 5 - 30 = -25 and 6 - 30 = -24.
    screen.stylus_up({ 5, 6 });

    EXPECT_THAT(stylus_messages(child),
        ElementsAre(Received { WM_LBUTTONDOWN }, Received { WM_LBUTTONUP, 0, MAKELONG(-25, -24) }));
}

TEST_F(Input, WindowIsToldOnceWhenItLosesTheCapture)
{
    const std::function<void()> ways_to_lose[] = {
        [] { ReleaseCapture(); },
        [&] { SetCapture(window); },
        [&] { ShowWindow(window, SW_HIDE); },
    };
    // Releasing again from inside the notice must not cause a second one.
    child.on(WM_CAPTURECHANGED, [](WPARAM, LPARAM) { return ReleaseCapture(); });
    for (const auto& lose : ways_to_lose) {
        SetCapture(child);
        // Taking a capture that one already holds is not a loss and must send nothing.
        SetCapture(child);
        lose();
        EXPECT_EQ(child.take({ WM_CAPTURECHANGED }).size(), 1u);
    }
}

TEST_F(Input, CaptureEndsSilentlyWithItsWindow)
{
    SetCapture(child);
    DestroyWindow(child);
    screen.stylus_down({ 30, 30 });

    // The record belongs to the TestWindow object, so it can still be read after the window is
    // gone.
    EXPECT_EQ(child.count_of(WM_CAPTURECHANGED), 0);
    EXPECT_THAT(stylus_messages(window), ElementsAre(Received { WM_LBUTTONDOWN, 0, MAKELONG(10, 10) }));
}

TEST_F(Input, KeysReachTheFocusWithTheirCharactersAndRepeatsMarked)
{
    SetFocus(child);
    screen.key_down('A', u'ф');
    // A second press without a release is a repeat: it carries KEY_WAS_DOWN, and having no
    // character it brings no WM_CHAR.
    screen.key_down('A');
    screen.key_up('A');

    EXPECT_THAT(key_messages(),
        ElementsAre(Received { WM_KEYDOWN, 'A', 1 }, Received { WM_CHAR, u'ф', 1 },
            Received { WM_KEYDOWN, 'A', 1 | KEY_WAS_DOWN }, Received { WM_KEYUP, 'A', 1 | KEY_WAS_DOWN }));
}

TEST_F(Input, TypedKeysAreRecordedAndReachTheFocus)
{
    SetFocus(child);
    // The states go with the characters by index, so the flag keeps u'x' from being typed.
    const UINT states[] = { 0, KeyShiftNoCharacterFlag };
    const UINT characters[] = { u'ж', u'x' };
    PostKeybdMessage(nullptr, 0, KeyStateDownFlag, 2, states, characters);
    // The release of the same keys adds no character, which is why u"ж" is recorded only once.
    PostKeybdMessage(nullptr, 0, KeyStatePrevDownFlag, 2, states, characters);
    keybd_event(VK_BACK, 0, KEYEVENTF_SILENT, 0);
    keybd_event(VK_BACK, 0, KEYEVENTF_SILENT | KEYEVENTF_KEYUP, 0);

    using Key = platform::MemoryScreen::SentKey;
    EXPECT_THAT(screen.sent_keys(), ElementsAre(Key { VK_BACK, true }, Key { VK_BACK, false }));
    EXPECT_EQ(screen.sent_characters(), u"ж");
    EXPECT_THAT(key_messages(),
        ElementsAre(Received { WM_CHAR, u'ж', 1 }, Received { WM_KEYDOWN, VK_BACK, 1 },
            Received { WM_CHAR, u'\b', 1 }, Received { WM_KEYUP, VK_BACK, 1 | KEY_WAS_DOWN }));
}

}
}

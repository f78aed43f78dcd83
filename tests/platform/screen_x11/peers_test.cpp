/*
 * Tests how windows in two processes find each other and exchange messages over X. The fixture
 * opens a desktop with a session in this process and starts the peer program, whose answers and
 * printed lines show what reached it. The cases cover lookup, sent and posted messages, waits that
 * must go on serving messages and keys, and receivers that hang or die. Signals stop or kill the
 * peer where a test needs it unresponsive.
 */
#include "platform/keys.h"
#include "platform/screen_x11/peer_messages.h"
#include "platform/screen_x11/x_desktop.h"
#include "platform/utf8.h"
#include "screen_x11/x11_screen.h"
#include "support/test_device.h"

namespace tarvesk::test {
namespace {

using testing::ElementsAre;

// A sender held up at the deadline of an answer comes to its wait with less than nothing left, and must find
// the wait over rather than last until the next event.
TEST(PeersWait, PastItsDeadlineTakesNoTime)
{
    using std::chrono::steady_clock;
    const steady_clock::time_point deadline = steady_clock::now() - std::chrono::microseconds(1500);
    // Rounding up -1.5 ms gives -1 ms or less, never 0. Turned straight into an unsigned wait,
    // that would be a huge number.
    const auto time_left = std::chrono::ceil<std::chrono::milliseconds>(deadline - steady_clock::now());
    EXPECT_EQ(platform::wait_limit(time_left), 0U);
    EXPECT_EQ(platform::wait_limit(std::chrono::seconds(2)), 2000U);
}

struct Peers : testing::Test {
    XDesktop desktop;
    // Declared after the desktop, so the peer starts once the desktop exists and is destroyed
    // before it.
    Peer peer { { "первый", "two words" } };
};

TEST_F(Peers, HiddenWindowIsFoundAndNamedWhileItsProcessLives)
{
    WCHAR text[40];
    GetWindowText(peer.window, text, std::size(text));
    // The title is the command line without the program's name, and only the argument with a space
    // is quoted.
    EXPECT_EQ(std::u16string(text), u"первый \"two words\"");
    GetClassName(peer.window, text, std::size(text));
    EXPECT_EQ(std::u16string(text), PEER_CLASS);
    EXPECT_EQ(GetParent(peer.window), nullptr);

    peer.send_signal(SIGKILL);

    // The kill takes effect in its own time, so the calls below wait until the handle has become
    // invalid.
    EXPECT_TRUE(wait_until([&] { return !IsWindow(peer.window); }));
    EXPECT_EQ(FindWindow(PEER_CLASS, nullptr), nullptr);
    EXPECT_EQ(SendMessage(peer.window, PEER_SUBTRACT, 2, 1), 0);
    EXPECT_FALSE(PostMessage(peer.window, PEER_SUBTRACT, 2, 1));
}

TEST_F(Peers, AnotherDeviceSeesNothingOfThem)
{
    // The old session has to close first, and the new one opens while the other device exists. The
    // peer keeps running with the session it already had.
    desktop.session.reset();
    const TestDevice other_device;
    desktop.session.emplace();

    EXPECT_EQ(FindWindow(PEER_CLASS, nullptr), nullptr);
    EXPECT_EQ(SendMessage(peer.window, PEER_SUBTRACT, 2, 1), 0);
}

TEST_F(Peers, SentMessagesCarryWholeNumbersAndDataButNoAddresses)
{
    // Both numbers need more than 32 bits. Cut to their low halves, they would give 0x7FFFFFFF
    // instead.
    EXPECT_EQ(SendMessage(peer.window, PEER_SUBTRACT, 0x1'8000'0000, 0x7'0000'0001), -0x5'8000'0001);

    for (const std::u16string& text :
        { std::u16string(u"строка"), std::u16string(), std::u16string(300'000, u'x') }) {
        const COPYDATASTRUCT copy = { 7, static_cast<DWORD>(text.size() * sizeof(WCHAR)), text.data() };
        EXPECT_EQ(SendMessage(peer.window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy)), 7 + copy.cbData);
    }
    EXPECT_TRUE(peer.has_printed("строка"));

    // 0x1234 is no valid address in the peer, whose procedure would read through it. The nested
    // loop asked for afterwards shows that the peer is still alive.
    PostMessage(peer.window, WM_COPYDATA, 0, 0x1234);
    EXPECT_EQ(SendMessage(peer.window, WM_SETTEXT, 0, 0x1234), 0);
    PostMessage(peer.window, PEER_RUN_NESTED_LOOP, 0, 0);
    EXPECT_TRUE(wait_until([&] { return peer.has_printed("nested"); })) << peer.errors();
}

TEST_F(Peers, SenderServesMessagesWhileItWaits)
{
    TestWindow window({}, WS_POPUP);
    window.on(PEER_ASK_BACK,
        [&](WPARAM number, LPARAM) { return SendMessage(peer.window, PEER_SUBTRACT, number, 10); });

    // The peer sends 50 back here, this window asks the peer for 50 - 10 while the peer still
    // waits, and the peer adds 1 to the 40. If either side stopped serving during its wait, the
    // chain would hang.
    EXPECT_EQ(SendMessage(peer.window, PEER_ASK_BACK, 50, 0), 41);
}

TEST_F(Peers, PostsFromAnyThreadWakeASleepingLoop)
{
    TestWindow window({}, WS_POPUP);
    MSG message;
    // The first round posts to this process's own window from another thread. In the second the
    // peer posts the message back, so both rounds end in the same window with the same numbers.
    for (HWND target : { HWND { window }, peer.window }) {
        const std::jthread poster([&] { PostMessage(target, PEER_POST_BACK, 0x1'8000'0000, -2); });

        ASSERT_TRUE(GetMessage(&message, nullptr, 0, 0));
        DispatchMessage(&message);

        EXPECT_THAT(
            window.take({ PEER_POST_BACK }), ElementsAre(Received { PEER_POST_BACK, 0x1'8000'0000, -2 }));
    }
}

TEST_F(Peers, HungReceiverIsGivenUpAndDropsTheMessage)
{
    peer.send_signal(SIGSTOP);
    EXPECT_EQ(SendMessage(peer.window, PEER_SUBTRACT, 2, 1), 0);
    peer.send_signal(SIGCONT);

    // No TestWindow exists here, so the peer's own send gives 0 and it answers 1. By this answer
    // the peer has handled a later message, so a missing "subtracting" means the earlier one was
    // dropped, not just late.
    EXPECT_EQ(SendMessage(peer.window, PEER_ASK_BACK, 0, 0), 1);
    EXPECT_FALSE(peer.has_printed("subtracting"));
}

// Each of them needs a keycode lent, which is used a moment later.
TEST_F(Peers, KeysThatWaitGoOutWhileAnAnswerIsAwaited)
{
    const Window before = desktop.x_focus();
    SendMessage(peer.window, PEER_SHOW, 0, 0);
    // The keys should go to the peer, so its window must have the focus before they are posted.
    ASSERT_TRUE(wait_until([&] { return desktop.x_focus() != before; }));
    const std::u16string text = u"абвгдеёжзийклмнопрстуфхцчшщъыьэюя";
    const UINT no_shift = 0;
    for (const UINT character : text)
        PostKeybdMessage(nullptr, 0, KeyStateDownFlag, 1, &no_shift, &character);

    // The answer comes only after all 33 letters have arrived, so this send must itself let the
    // waiting keys go out.
    EXPECT_EQ(SendMessage(peer.window, PEER_AWAIT_TEXT, text.size(), 0), 1);
    EXPECT_TRUE(peer.has_printed(platform::to_utf8(text)));
}

TEST_F(Peers, ReceiverMayDieWithTheMessage)
{
    EXPECT_EQ(SendMessage(peer.window, PEER_DIE, 0, 0), 0);
    EXPECT_EQ(peer.wait(), EXIT_FAILURE);
}

TEST_F(Peers, TheirWindowCanBeBroughtForward)
{
    SendMessage(peer.window, PEER_SHOW, 0, 0);
    const Window peers_frame = desktop.x_focus();
    const TestWindow window;
    ASSERT_TRUE(wait_until([&] { return desktop.x_focus() != peers_frame; }));

    EXPECT_TRUE(SetForegroundWindow(peer.window));

    // The focus has to change on the X side and in this process too, where GetFocus becomes null
    // once the messages are dispatched.
    EXPECT_TRUE(dispatch_until([&] { return desktop.x_focus() == peers_frame && !GetFocus(); }));
}

}
}

/*
 * Tests how a program on this platform layer starts without a display and how it ends by a signal
 * or by the loss of its server. Each test runs the peer program as a child and judges it by exit
 * code, error text and the word "ended", which it prints during static destruction. Where the
 * server is stopped, the test first closes its own connections, so that the peer alone meets the
 * loss.
 */
#include "platform/screen_x11/peer_messages.h"
#include "platform/screen_x11/x_desktop.h"
#include "support/x_user.h"

#include <numeric>

namespace tarvesk::test {
namespace {

TEST(Program, SaysInOneLineThatThereIsNoDisplay)
{
    // An empty DISPLAY is reported like an unset one.
    ChildProcess unset({ PEER_PROGRAM }, { { "DISPLAY", "" } });
    ChildProcess wrong({ PEER_PROGRAM }, { { "DISPLAY", "nonsense" } });

    EXPECT_EQ(unset.wait(), EXIT_FAILURE);
    EXPECT_EQ(unset.errors(), "peer_program: no X display: DISPLAY is not set\n");
    EXPECT_EQ(wrong.wait(), EXIT_FAILURE);
    EXPECT_EQ(wrong.errors(), "peer_program: cannot open the X display nonsense\n");
}

TEST(Program, SignalsEndNestedLoopsAndTheFocusReturns)
{
    XDesktop desktop;
    const Window terminal = desktop.open_foreign_window({ 0, 0, 240, 100 });
    for (int signal : { SIGINT, SIGTERM }) {
        Peer peer;
        SendMessage(peer.window, PEER_SHOW, 0, 0);
        PostMessage(peer.window, PEER_RUN_NESTED_LOOP, 0, 0);
        // Once "nested" is printed, two loops are on the peer's stack, and the signal has to end
        // both for the exit code to be 0.
        ASSERT_TRUE(wait_until([&] { return peer.has_printed("nested"); }));
        EXPECT_NE(desktop.x_focus(), terminal);

        peer.send_signal(signal);

        EXPECT_EQ(peer.wait(), 0) << peer.errors();
        EXPECT_TRUE(peer.has_printed("ended"));
        EXPECT_EQ(desktop.x_focus(), terminal);
    }
}

TEST(Program, EndsInOrderWhenTheDisplayGoesWhileItDraws)
{
    XServer server;
    std::optional<platform::X11Session> session(std::in_place);
    Peer peer;
    SendMessage(peer.window, PEER_SHOW, 0, 0);
    session.reset();

    server.stop();

    EXPECT_EQ(peer.wait(), 0);
    EXPECT_TRUE(peer.has_printed("ended"));
    EXPECT_EQ(peer.errors(), "The X display has gone.\n");
}

// The server goes while the peer lends keycodes to the first letters and the others wait. What waits goes
// with the display, and only its count is told.
TEST(Program, EndsInOrderWhenTheDisplayGoesWhileKeysWait)
{
    XServer server;
    std::optional<XUser> user(std::in_place);
    const std::vector<XId> keymap = user->keymap();
    std::optional<platform::X11Session> session(std::in_place);
    Peer peer;
    SendMessage(peer.window, PEER_TYPE, 300, 0);
    session.reset();
    // Counts the positions at which the keymap differs from the first one: each unequal pair adds
    // 1, so three changed symbols give 3. Both lists must have the same length.
    const auto changed_symbols = [&] {
        const std::vector<XId> now = user->keymap();
        return std::inner_product(
            now.begin(), now.end(), keymap.begin(), 0, std::plus<>(), std::not_equal_to<>());
    };
    // Five changes show that lending has begun, while most of the 300 letters should still be
    // waiting.
    ASSERT_TRUE(wait_until([&] { return changed_symbols() >= 5; }));
    user.reset();

    server.stop();

    EXPECT_EQ(peer.wait(), 0);
    EXPECT_TRUE(peer.has_printed("ended"));
    // How many keys are left depends on timing, so the pattern accepts any number.
    EXPECT_THAT(
        peer.errors(), testing::MatchesRegex("The X display has gone.\nDropped [0-9]+ waiting keys.\n"));
}

}
}

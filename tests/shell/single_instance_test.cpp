/*
 * Starts real copies of the probe program on one X server and tells from their output which one
 * runs and which hand their command line over. A copy's output adds up over its life, so an
 * expected text repeats the lines printed earlier. Tests wait for a copy's line before the next
 * step wherever the order of starting matters.
 */
#include "support/test_device.h"
#include "support/x_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>

namespace tarvesk::test {
namespace {

struct SingleInstance : testing::Test {
    // The programs find their device from where the platform library lies.
    SingleInstance() { std::filesystem::copy(PLATFORM_LIBRARY, device.folder() / "Windows"); }

    ChildProcess& start(std::vector<std::string> arguments = {}, ChildProcess::Environment environment = {})
    {
        arguments.insert(arguments.begin(), SINGLE_INSTANCE_PROBE);
        // emplace leaves a value that the caller has already set for this variable.
        environment.emplace("LD_LIBRARY_PATH", device.folder() / "Windows");
        return copies.emplace_back(std::move(arguments), environment);
    }

    static bool prints(const ChildProcess& copy, const std::string& output)
    {
        return wait_until([&] { return copy.output() == output; });
    }

    TestDevice device;
    XServer server;
    // A list, because references to earlier copies must survive later starts. As the last member
    // it is destroyed before the server and the device that the copies use.
    std::list<ChildProcess> copies;
};

TEST_F(SingleInstance, ALaterCopyHandsItsCommandLineToTheFirst)
{
    const ChildProcess& first = start();
    ASSERT_TRUE(prints(first, "running\n"));
    // The arguments arrive as one command line, joined by a space.
    EXPECT_EQ(start({ "ключ", "2" }).wait(), 0);
    ASSERT_TRUE(prints(first, "running\nreceived <ключ 2>\n"));
    EXPECT_EQ(start().wait(), 0);
    EXPECT_TRUE(prints(first, "running\nreceived <ключ 2>\nreceived <>\n"));
}

TEST_F(SingleInstance, OfCopiesStartedTogetherExactlyOneRuns)
{
    for (int count = 0; count < 3; ++count)
        start();
    // Counting has to wait until all three have printed something, or a slow copy would be missed.
    ASSERT_TRUE(wait_until([&] {
        return std::ranges::none_of(copies, [](const ChildProcess& copy) { return copy.output().empty(); });
    }));
    EXPECT_EQ(std::ranges::count(copies, "handed over\n", &ChildProcess::output), 2);
}

TEST_F(SingleInstance, AFirstCopyThatHangsOrWasKilledDoesNotBlockTheNext)
{
    ChildProcess& first = start();
    ASSERT_TRUE(prints(first, "running\n"));
    // A stopped process keeps its window but cannot answer. The second copy must still finish
    // instead of waiting for it.
    first.send_signal(SIGSTOP);
    EXPECT_EQ(start().wait(), 0);

    first.send_signal(SIGKILL);
    first.wait();
    EXPECT_TRUE(prints(start(), "running\n"));
}

TEST_F(SingleInstance, AFirstCopyThatHangsWhileStartingIsGivenUpOn)
{
    ChildProcess& first = start({ "stall" });
    // "stalled" is printed after the check for a running copy and before a window exists, so the
    // next copy has no window to find.
    ASSERT_TRUE(prints(first, "stalled\n"));
    EXPECT_TRUE(prints(start(), "running\n"));
    first.send_signal(SIGKILL);
}

// The answer is kept from the first question, and a Smartphone's bars depend on the screen's width alone.
TEST_F(SingleInstance, ASmartphoneOfAnyLetterCaseReservesBarsByItsWidth)
{
    const ChildProcess::Environment smartphone = { { "TARVESK_PLATFORM_TYPE", "SmartPhone" } };
    // The numbers are both platform answers, the top of the work area and its height: 320 - 2 * 27
    // = 266. At a width of 200 the bars vanish, while the default platform keeps its 26 rows
    // there.
    EXPECT_TRUE(prints(start({ "platform" }, smartphone), "1 1 27 266\n"));
    const XServer narrow(200, 320);
    EXPECT_TRUE(prints(start({ "platform" }, smartphone), "1 1 0 320\n"));
    EXPECT_TRUE(prints(start({ "platform" }), "0 0 26 268\n"));
}

}
}

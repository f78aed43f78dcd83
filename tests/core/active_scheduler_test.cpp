/*
 * Runs active objects and timers under a scheduler, on a screen whose clock and message loop the
 * tests drive themselves. The fixture makes the device, the screen and the scheduler in that order
 * and tears them down in reverse. Timers report back to the fixture, which notes how long after
 * its start each one fired, and cases of misuse run in child processes.
 */
#include "core/active_scheduler.h"
#include "core/stopwatch.h"
#include "core/timer.h"
#include "platform/memory_screen.h"
#include "platform/windows.h"
#include "support/test_device.h"

#include <gmock/gmock.h>

#include <thread>

namespace tarvesk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// One hundred ticks later the counter stands at 0, so an interval of 250 that starts here ends at
// tick 150.
constexpr DWORD JUST_BEFORE_WRAP = 0xFFFFFFFF - 99;

struct Job final : CActive {
    explicit Job(std::function<void()> run = {})
        : run(std::move(run))
    {
    }
    void RunL() override { run(); }
    // An empty function throws when it is called, so a test that cancels an active job must set
    // this one first.
    void DoCancel() override { stop(); }

    std::function<void()> run;
    std::function<void()> stop;
};

struct Scheduler : testing::Test, TimerListener {
    // The unsigned difference stays right when the counter has wrapped in between.
    void on_timer(Timer&) override { fired_at.push_back(GetTickCount() - start); }

    // The misuse runs in a child process, so the job and the scheduler of this one are unchanged
    // for the next case. Switching the log off here lets the child's switching it on begin a new
    // log, and the pattern then has to match that one line alone.
    void expect_fatal(const std::function<void()>& misuse, const char* line)
    {
        device.switch_log(false);
        EXPECT_EXIT((device.switch_log(true), misuse()), testing::ExitedWithCode(1), "");
        EXPECT_THAT(device.log(), testing::MatchesRegex(line));
    }

    test::TestDevice device;
    platform::MemoryScreen screen;
    std::optional<CActiveScheduler> scheduler { std::in_place, u"Test", nullptr };
    DWORD start = GetTickCount();
    std::vector<DWORD> fired_at;
};

TEST_F(Scheduler, CompletionsRunFromTheLoopInTheirOrder)
{
    std::string order;
    Job first([&] { order += '1'; });
    Job second([&] { order += '2'; });
    first.set_active();
    second.set_active();
    // Joining the thread before the first job is completed fixes the order: the second job comes
    // first, though it was set active last.
    std::thread([&] { second.complete(); }).join();
    first.complete();
    EXPECT_EQ(order, "");

    screen.dispatch_messages();
    EXPECT_EQ(order, "21");
    EXPECT_FALSE(first.is_active());
}

TEST_F(Scheduler, CancelWaitsForItsObjectAndLetsTheOthersRun)
{
    bool other_ran = false;
    Job other([&] { other_ran = true; });
    Job cancelled([] { FAIL(); });
    cancelled.stop = [&] {
        other.complete();
        // The completion comes 50 ms after the stop, so cancel() really has to wait. The other job
        // is completed by then, yet it runs only from the loop afterwards.
        screen.schedule(50, [&] { cancelled.complete(); });
    };
    other.set_active();
    cancelled.set_active();

    cancelled.cancel();
    EXPECT_FALSE(cancelled.is_active());
    EXPECT_FALSE(other_ran);
    screen.dispatch_messages();
    EXPECT_TRUE(other_ran);
}

TEST_F(Scheduler, AQuitThatComesWhileCancelWaitsIsLeftForTheLoop)
{
    Job job([] {});
    // This stop never completes the job, so it is the quit message that ends the wait. The job is
    // still active then and must be completed before it is destroyed, since destroying an active
    // object is fatal.
    job.stop = [] { PostQuitMessage(3); };
    job.set_active();
    job.cancel();
    MSG message;
    EXPECT_FALSE(GetMessage(&message, nullptr, 0, 0));
    EXPECT_EQ(message.wParam, 3U);

    EXPECT_TRUE(job.is_active());
    job.complete();
    screen.dispatch_messages();
    EXPECT_FALSE(job.is_active());
}

TEST_F(Scheduler, TimersFireOnceAtTheRoundedTimeOfTheirLastStart)
{
    Timer at_once(*this);
    Timer rounded_up(*this);
    Timer restarted(*this);
    // Seconds are rounded to whole milliseconds: 0.4 ms becomes 0 and 0.5 ms becomes 1.
    at_once.start(0.0004);
    rounded_up.start(0.0005);
    restarted.start(0);
    restarted.start(0.3);
    // The temporary timer dies at the end of the statement, so nothing fires at 100.
    Timer(*this).start(0.1);

    screen.advance(1000);
    EXPECT_THAT(fired_at, ElementsAre(0, 1, 300));
}

TEST_F(Scheduler, IntervalsAreRightAcrossTheWrapOfTheTickCounter)
{
    screen.set_tick_count(start = JUST_BEFORE_WRAP);
    Stopwatch stopwatch;
    Timer timer(*this);
    timer.start(0.25);

    screen.advance(2500);
    EXPECT_THAT(fired_at, ElementsAre(250));
    // A lap returns the time so far and starts the next one, which is why the elapsed time is 0
    // right after it.
    EXPECT_EQ(stopwatch.lap(), 2.5);
    EXPECT_EQ(stopwatch.elapsed(), 0);
}

TEST_F(Scheduler, AFarTimerStillFires)
{
    Timer far(*this);
    Timer never(*this);
    far.start(20'000);
    // This delay is far beyond what a 32-bit counter can hold, and it must not turn into a short
    // one.
    never.start(1e300);
    screen.advance(19'999'999);
    EXPECT_THAT(fired_at, IsEmpty());
    screen.advance(1);
    EXPECT_THAT(fired_at, ElementsAre(20'000'000));
}

TEST_F(Scheduler, MisuseIsFatal)
{
    Job job;
    expect_fatal([&] { job.complete(); }, R"(Rizav: Active object [0-9]+ is not active @ .*notify\(\).)");
    expect_fatal([&] { job.set_active(), job.set_active(); },
        R"(Rizav: Object [0-9]+ is already active @ .*set_active\(\).)");
    // The temporary is destroyed while it is still active, and its destructor reports that.
    expect_fatal(
        [] { Job().set_active(); }, R"(Rizav: Active object [0-9]+ is already active @ .*~CActive\(\).)");
    expect_fatal([&] { job.set_active(), scheduler.reset(); }, "Rizav: Some active .* active_counter=1 @ .");
}

}
}

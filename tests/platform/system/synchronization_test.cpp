/*
 * Checks named mutexes, waiting for change notifications, and the lock and the counter that
 * threads share. Whether a mutex is held is found out from another process or thread, because its
 * owner could simply take it again. Helpers announce how far they are through a file or an atomic
 * flag, and the test waits for that before it goes on.
 */
#include "forked_process.h"
#include "platform/files.h"
#include "platform/synchronization.h"
#include "support/test_device.h"
#include "support/wait_until.h"

#include <atomic>
#include <csignal>
#include <future>
#include <gtest/gtest.h>
#include <pthread.h>
#include <thread>

namespace tarvesk::test {
namespace {

// Answers WAIT_OBJECT_0 if the mutex is free and WAIT_TIMEOUT if another thread holds it. The
// async policy matters: a deferred call would run in the calling thread, which may be the owner.
DWORD try_from_another_thread(HANDLE mutex)
{
    return std::async(std::launch::async, [=] {
        const DWORD result = WaitForSingleObject(mutex, 0);
        // Gives back what was taken, so the mutex is left as it was found. A thread that did not
        // get it must not be able to release it.
        EXPECT_EQ(ReleaseMutex(mutex), result == WAIT_OBJECT_0);
        return result;
    }).get();
}

TEST(NamedMutex, IsHeldAgainstOtherProcessesUntilItsOwnerDies)
{
    const TestDevice device;
    // The file is written after the mutex was created as owned, so its appearance proves that the
    // mutex is held. pause then keeps the owner alive until it is killed.
    auto owner = std::make_unique<ForkedProcess>([&] {
        CreateMutex(nullptr, TRUE, u"../name");
        device.write_bytes("taken", "");
        pause();
    });
    ASSERT_TRUE(wait_until([&] { return device.exists("taken"); }));

    // Read as a path, this name would lead out of its folder. It has to serve as a plain name that
    // both processes share.
    const HANDLE mutex = CreateMutex(nullptr, FALSE, u"../name");
    EXPECT_EQ(WaitForSingleObject(mutex, 20), WAIT_TIMEOUT);
    EXPECT_FALSE(ReleaseMutex(mutex));
    // Kills the owner, which has not released the mutex. The wait below must then end, and with
    // WAIT_OBJECT_0 rather than WAIT_ABANDONED.
    owner.reset();
    EXPECT_EQ(WaitForSingleObject(mutex, INFINITE), WAIT_OBJECT_0);
    CloseHandle(mutex);
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_FAILED);
}

TEST(NamedMutex, ItsOwnerMayTakeItAgainThroughAnyHandle)
{
    const TestDevice device;
    const HANDLE first = CreateMutex(nullptr, TRUE, u"name");
    const HANDLE second = CreateMutex(nullptr, FALSE, u"name");
    // The count belongs to the mutex, not to the handle: creation makes it 1 and this wait 2. The
    // first release leaves 1, so another thread still times out, and the second frees it.
    EXPECT_EQ(WaitForSingleObject(second, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(ReleaseMutex(first));
    EXPECT_EQ(try_from_another_thread(second), WAIT_TIMEOUT);
    EXPECT_TRUE(ReleaseMutex(first));
    EXPECT_EQ(try_from_another_thread(second), WAIT_OBJECT_0);
    CloseHandle(first);
    CloseHandle(second);
}

TEST(NamedMutex, OtherNamesAndOtherDevicesAreIndependent)
{
    const TestDevice device;
    const HANDLE held = CreateMutex(nullptr, TRUE, u"name");
    const HANDLE other_name = CreateMutex(nullptr, FALSE, u"other");
    // From here on this is the current device, so the same name makes a new mutex there, free
    // although the first device's is held.
    const TestDevice second_device;
    const HANDLE other_device = CreateMutex(nullptr, FALSE, u"name");
    EXPECT_EQ(try_from_another_thread(other_name), WAIT_OBJECT_0);
    EXPECT_EQ(try_from_another_thread(other_device), WAIT_OBJECT_0);
    for (const HANDLE mutex : { held, other_name, other_device })
        CloseHandle(mutex);
}

// A signal to the waiting thread does not end its wait, with a time limit or without.
TEST(ChangeNotification, IsWaitedForThroughSignals)
{
    constexpr int SIGNALS = 5;
    const TestDevice device;
    struct sigaction ignored = {};
    struct sigaction before = {};
    // An empty handler is needed, since an ignored signal would interrupt nothing. The flags are
    // zero, so SA_RESTART is not set and an interrupted system call is not restarted for the
    // waiting code.
    ignored.sa_handler = [](int) {};
    sigaction(SIGUSR1, &ignored, &before);
    for (const DWORD limit : { INFINITE, DWORD { 60'000 } }) {
        // The watch is made before the thread starts, so a file created later cannot be missed.
        const HANDLE watch = FindFirstChangeNotification(u"\\Temp", FALSE, FILE_NOTIFY_CHANGE_FILE_NAME);
        std::atomic<bool> is_waiting = false;
        std::atomic<DWORD> result = WAIT_FAILED;
        std::thread waiter([&] {
            is_waiting = true;
            result = WaitForSingleObject(watch, limit);
        });
        EXPECT_TRUE(wait_until([&] { return is_waiting.load(); }));
        for (int signal = 0; signal < SIGNALS; ++signal) {
            // The flag is set just before the wait begins, so this pause gives the thread time to
            // be inside it when the signal comes.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            pthread_kill(waiter.native_handle(), SIGUSR1);
        }
        // The limit in the name gives each round a file of its own; writing to an existing one
        // would not change any file name.
        device.write_bytes("Temp/new" + std::to_string(limit), "");
        waiter.join();
        EXPECT_EQ(result, WAIT_OBJECT_0) << limit;
        EXPECT_TRUE(FindCloseChangeNotification(watch));
    }
    sigaction(SIGUSR1, &before, nullptr);
}

TEST(Threads, LoseNoCountUnderALockOrInterlocked)
{
    constexpr int ROUNDS = 50000;
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    // A plain number, so additions by two threads at once could be lost without the critical
    // section around them.
    int guarded = 0;
    LONG interlocked = 0;
    const auto count = [&] {
        for (int round = 0; round < ROUNDS; ++round) {
            InterlockedIncrement(&interlocked);
            EnterCriticalSection(&section);
            ++guarded;
            LeaveCriticalSection(&section);
        }
    };
    std::thread other(count);
    count();
    other.join();
    DeleteCriticalSection(&section);
    EXPECT_EQ(guarded, 2 * ROUNDS);
    // Two threads with 50000 rounds each make 100000, and the decrement answers the number after
    // it, 99999.
    EXPECT_EQ(InterlockedDecrement(&interlocked), 2 * ROUNDS - 1);
}

}
}

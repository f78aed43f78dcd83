#include "forked_process.h"
#include "platform/synchronization.h"
#include "support/test_device.h"
#include "support/wait_until.h"

#include <future>
#include <gtest/gtest.h>

namespace tarvesk::test {
namespace {

DWORD try_from_another_thread(HANDLE mutex)
{
    return std::async(std::launch::async, [=] {
        const DWORD result = WaitForSingleObject(mutex, 0);
        EXPECT_EQ(ReleaseMutex(mutex), result == WAIT_OBJECT_0);
        return result;
    }).get();
}

TEST(NamedMutex, IsHeldAgainstOtherProcessesUntilItsOwnerDies)
{
    const TestDevice device;
    auto owner = std::make_unique<ForkedProcess>([&] {
        CreateMutex(nullptr, TRUE, u"../name");
        device.write_bytes("taken", "");
        pause();
    });
    ASSERT_TRUE(wait_until([&] { return device.exists("taken"); }));

    const HANDLE mutex = CreateMutex(nullptr, FALSE, u"../name");
    EXPECT_EQ(WaitForSingleObject(mutex, 20), WAIT_TIMEOUT);
    EXPECT_FALSE(ReleaseMutex(mutex));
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
    const TestDevice second_device;
    const HANDLE other_device = CreateMutex(nullptr, FALSE, u"name");
    EXPECT_EQ(try_from_another_thread(other_name), WAIT_OBJECT_0);
    EXPECT_EQ(try_from_another_thread(other_device), WAIT_OBJECT_0);
    for (const HANDLE mutex : { held, other_name, other_device })
        CloseHandle(mutex);
}

TEST(Threads, LoseNoCountUnderALockOrInterlocked)
{
    constexpr int ROUNDS = 50000;
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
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
    EXPECT_EQ(InterlockedDecrement(&interlocked), 2 * ROUNDS - 1);
}

}
}

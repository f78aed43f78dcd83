/*
 * Builds critical sections, atomic counters and named mutexes on the host's means. CreateMutex
 * turns a name into the path of a lock file under the device folder, gets the one object for that
 * path and hands out a handle to it. WaitForSingleObject finds the object behind a handle and
 * polls it until it is acquired or time runs out; ReleaseMutex undoes one acquisition. Change
 * notifications are waited for through the same call, but with a wait of their own.
 */
#include "platform/synchronization.h"

#include "system/change_notification.h"
#include "system/device_path.h"
#include "system/failure.h"
#include "system/host_file.h"
#include "system/immortal.h"
#include "system/kernel_object.h"
#include "system/names.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <thread>

namespace fs = std::filesystem;
using namespace platform;

namespace {

// The host cannot wait for a file lock with a time limit, so a wait tries again and again.
constexpr std::chrono::milliseconds RETRY_INTERVAL(5);

// A lock on a file, which the host gives up when the process dies. Its owner may take it repeatedly.
class NamedMutex : public KernelObject {
public:
    explicit NamedMutex(HostFile lock_file)
        : file(std::move(lock_file))
    {
    }

    // At depth 0 the file lock decides, without blocking; above 0 the process already has it and
    // the thread's identity decides. A thread that acquires twice reaches depth 2 and must release
    // twice.
    bool try_acquire()
    {
        const std::lock_guard guard(lock);
        if (depth > 0 ? owner != std::this_thread::get_id() : !file.lock(LOCK_EX | LOCK_NB))
            return false;
        owner = std::this_thread::get_id();
        ++depth;
        return true;
    }

    bool release()
    {
        const std::lock_guard guard(lock);
        if (depth == 0 || owner != std::this_thread::get_id())
            return false;
        // Only the outermost release unlocks the file: from depth 2 the answer is true at once,
        // from 1 it is that of the unlocking. The old owner stays in place but is not consulted at
        // depth 0.
        return --depth > 0 || file.lock(LOCK_UN);
    }

private:
    HostFile file;
    std::mutex lock;
    std::thread::id owner;
    int depth = 0;
};

// All of a process's handles to one name share one object, or a thread could wait for itself.
class OpenMutexes {
public:
    std::shared_ptr<NamedMutex> open(const fs::path& path)
    {
        const std::lock_guard guard(lock);
        // The map holds weak pointers, so it keeps no mutex alive. A new or expired entry gives
        // null here, and the file is opened afresh.
        if (auto mutex = by_path[path].lock())
            return mutex;
        // An error needs no handling here, as opening the file fails too when its folder is
        // missing.
        std::error_code ignored;
        fs::create_directories(path.parent_path(), ignored);
        HostFile file(path, O_RDWR | O_CREAT);
        if (!file.is_open())
            return nullptr;
        auto mutex = std::make_shared<NamedMutex>(std::move(file));
        by_path[path] = mutex;
        return mutex;
    }

private:
    std::mutex lock;
    std::map<fs::path, std::weak_ptr<NamedMutex>> by_path;
};

}

void InitializeCriticalSection(CRITICAL_SECTION* section)
{
    section->lock.emplace();
}

void DeleteCriticalSection(CRITICAL_SECTION* section)
{
    section->lock.reset();
}

void EnterCriticalSection(CRITICAL_SECTION* section)
{
    if (section->lock)
        section->lock->lock();
}

void LeaveCriticalSection(CRITICAL_SECTION* section)
{
    if (section->lock)
        section->lock->unlock();
}

LONG InterlockedIncrement(LONG* counter)
{
    return ++std::atomic_ref(*counter);
}

LONG InterlockedDecrement(LONG* counter)
{
    return --std::atomic_ref(*counter);
}

HANDLE CreateMutex(void*, BOOL initially_owned, LPCWSTR name)
{
    // The name makes the lock file's path, so a mutex without one is refused.
    if (name_view(name).empty())
        return fail<HANDLE>(ERROR_INVALID_PARAMETER);
    auto mutex =
        immortal<OpenMutexes>().open(device_folder() / SYSTEM_FOLDER / "Locks" / (escape(name) + ".lock"));
    if (!mutex)
        return fail<HANDLE>(ERROR_ACCESS_DENIED);
    // A single try without waiting. The handle is returned even if another owner has the mutex.
    if (initially_owned)
        mutex->try_acquire();
    return open_handle(std::move(mutex));
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    if (const auto notification = object_behind<ChangeNotification>(handle)) {
        // The notification takes an int, so a longer finite time is cut to INT_MAX, and INFINITE
        // becomes no limit at all.
        const bool signalled = notification->wait(milliseconds == INFINITE
                ? std::nullopt
                : std::optional(static_cast<int>(std::min<DWORD>(milliseconds, INT_MAX))));
        return signalled ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
    }
    const auto mutex = object_behind<NamedMutex>(handle);
    if (!mutex)
        return fail(ERROR_INVALID_HANDLE, WAIT_FAILED);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // The first try comes before the look at the clock, so a time of 0 is a plain test.
    while (!mutex->try_acquire()) {
        if (milliseconds != INFINITE && std::chrono::steady_clock::now() >= deadline)
            return WAIT_TIMEOUT;
        std::this_thread::sleep_for(RETRY_INTERVAL);
    }
    return WAIT_OBJECT_0;
}

BOOL ReleaseMutex(HANDLE handle)
{
    const auto mutex = object_behind<NamedMutex>(handle);
    if (!mutex)
        return fail(ERROR_INVALID_HANDLE);
    return mutex->release() ? TRUE : fail(ERROR_ACCESS_DENIED);
}

#include "system/host_file_status.h"

#include <atomic>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace platform {

namespace {

constexpr std::int64_t STEPS_A_SECOND = 10'000'000;
constexpr std::int64_t NANOSECONDS_A_STEP = 100;

// The coarsest clock that a file system keeps times by: FAT's two seconds. A file written within that time
// before it was read may change again, through a link that no watch sees say, and keep both its time and its
// size.
constexpr std::int64_t TIME_GRANULARITY = 2 * STEPS_A_SECOND;

// Once statx has been refused, it is not asked again.
std::atomic<bool> is_statx_refused = false;

std::int64_t steps_since_1601(std::int64_t seconds, std::int64_t nanoseconds)
{
    constexpr std::int64_t UNIX_EPOCH = 11'644'473'600; // Seconds from 1601 to 1970.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(UNIX_EPOCH + seconds) * STEPS_A_SECOND
        + static_cast<std::uint64_t>(nanoseconds / NANOSECONDS_A_STEP));
}

std::int64_t steps_since_1601(const statx_timestamp& time)
{
    return steps_since_1601(time.tv_sec, time.tv_nsec);
}

std::int64_t steps_since_1601(const timespec& time)
{
    return steps_since_1601(time.tv_sec, time.tv_nsec);
}

HostFileStatus status_of(const struct statx& status)
{
    HostFileStatus result;
    result.stamp.volume = static_cast<std::int64_t>(makedev(status.stx_dev_major, status.stx_dev_minor));
    result.stamp.number = static_cast<std::int64_t>(status.stx_ino);
    if (status.stx_mask & STATX_BTIME)
        result.stamp.created = steps_since_1601(status.stx_btime);
    result.stamp.written = steps_since_1601(status.stx_mtime);
    result.stamp.changed = steps_since_1601(status.stx_ctime);
    result.stamp.size = static_cast<std::int64_t>(status.stx_size);
    result.is_folder = S_ISDIR(status.stx_mode);
    return result;
}

// Without a time of creation.
HostFileStatus status_of(const struct stat& status)
{
    HostFileStatus result;
    result.stamp.volume = static_cast<std::int64_t>(status.st_dev);
    result.stamp.number = static_cast<std::int64_t>(status.st_ino);
    result.stamp.written = steps_since_1601(status.st_mtim);
    result.stamp.changed = steps_since_1601(status.st_ctim);
    result.stamp.size = status.st_size;
    result.is_folder = S_ISDIR(status.st_mode);
    return result;
}

std::optional<HostFileStatus> status_at(int folder, const char* path, int flags)
{
    if (!is_statx_refused) {
        struct statx status = {};
        if (statx(folder, path, flags | AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS | STATX_BTIME, &status) == 0)
            return status_of(status);
        if (errno != EPERM && errno != ENOSYS)
            return std::nullopt;
        is_statx_refused = true;
    }
    struct stat status = {};
    if (fstatat(folder, path, &status, flags) != 0)
        return std::nullopt;
    return status_of(status);
}

}

// A change time in whole seconds comes from a file system that keeps no finer times; a finer one moves with
// every change after it was looked at.
bool may_hide_a_change(const FileStamp& stamp, std::int64_t read_at)
{
    return stamp.written + TIME_GRANULARITY >= read_at
        || (stamp.changed % STEPS_A_SECOND == 0 && stamp.changed + TIME_GRANULARITY >= read_at);
}

std::optional<HostFileStatus> host_file_status(const char* path)
{
    return status_at(AT_FDCWD, path, 0);
}

std::optional<HostFileStatus> host_file_status(int descriptor)
{
    return status_at(descriptor, "", AT_EMPTY_PATH);
}

std::int64_t host_file_time_now()
{
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    return steps_since_1601(now);
}

}

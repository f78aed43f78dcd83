#include "core/watched_key_value_file.h"

#include "core/log.h"
#include "core/paths.h"
#include "platform/errors.h"
#include "platform/synchronization.h"

#include <atomic>

namespace tarvesk {

namespace {

constexpr DWORD CHANGES =
    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE;

constexpr std::int64_t STEPS_A_SECOND = 10'000'000;

// The coarsest clock that a file system keeps times by: FAT's two seconds. A file written within that time
// before it was read may change again through a link that the watch does not see, and keep both its time
// and its size.
constexpr std::int64_t TIME_GRANULARITY = 2 * STEPS_A_SECOND;

constexpr int HIGH_PART_SHIFT = 32;

std::u16string folder_of(std::u16string_view path)
{
    const std::u16string full = expand_path(path);
    const std::size_t end = full.find_last_of(u"\\/");
    return end == std::u16string::npos ? std::u16string(u"\\") : full.substr(0, end + 1);
}

std::int64_t current_file_time()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return static_cast<std::int64_t>(
        static_cast<std::uint64_t>(now.dwHighDateTime) << HIGH_PART_SHIFT | now.dwLowDateTime);
}

// Once a process, since every key map would say it again; not before the log can take it.
void report_missing_watches()
{
    static std::atomic<bool> is_reported = false;
    OutputStream& log = get_log();
    if (is_log_enabled() && !is_reported.exchange(true))
        log << "Key maps are looked at for every character: the system allows no more change notifications\n";
}

}

const KeyValueFile& WatchedKeyValueFile::read(std::u16string_view path)
{
    const std::optional<Stamp> stamp = stamp_of(path);
    if (is_current(path, stamp))
        return file;
    // The file is looked at, the watch taken back or set and the time taken before the reading, so that a
    // change during it cannot pass unseen.
    if (!watch || path != path_ || !FindNextChangeNotification(watch.get()))
        watch_folder(path);
    read_at = current_file_time();
    file = KeyValueFile(path);
    path_ = path;
    stamp_ = stamp;
    return file;
}

std::optional<WatchedKeyValueFile::Stamp> WatchedKeyValueFile::stamp_of(std::u16string_view path)
{
    FILE_STAT_BASIC_INFORMATION data;
    if (!GetFileInformationByName(expand_path(path).c_str(), FileStatBasicByNameInfo, &data, sizeof(data)))
        return std::nullopt;
    return Stamp { data.VolumeSerialNumber, data.FileId, data.CreationTime, data.LastWriteTime,
        data.ChangeTime, data.EndOfFile };
}

// A change time in whole seconds comes from a file system that keeps no finer times; a finer one moves with
// every change after it was looked at.
bool WatchedKeyValueFile::may_hide_a_change(const Stamp& stamp, std::int64_t read_at)
{
    return stamp.written + TIME_GRANULARITY >= read_at
        || (stamp.changed % STEPS_A_SECOND == 0 && stamp.changed + TIME_GRANULARITY >= read_at);
}

bool WatchedKeyValueFile::is_current(std::u16string_view path, const std::optional<Stamp>& stamp) const
{
    if (!watch || path != path_ || stamp != stamp_)
        return false;
    if (stamp && may_hide_a_change(*stamp, read_at))
        return false;
    return WaitForSingleObject(watch.get(), 0) == WAIT_TIMEOUT;
}

void WatchedKeyValueFile::watch_folder(std::u16string_view path)
{
    const HANDLE change = FindFirstChangeNotification(folder_of(path).c_str(), FALSE, CHANGES);
    watch.reset(change == INVALID_HANDLE_VALUE ? nullptr : change);
    if (!watch && GetLastError() == ERROR_NO_SYSTEM_RESOURCES)
        report_missing_watches();
}

}

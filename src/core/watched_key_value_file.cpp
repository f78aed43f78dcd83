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

constexpr int HIGH_PART_SHIFT = 32;

std::int64_t current_file_time()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return static_cast<std::int64_t>(
        static_cast<std::uint64_t>(now.dwHighDateTime) << HIGH_PART_SHIFT | now.dwLowDateTime);
}

// The name as the folder spells it: the one spelled so when there is one, else the first of those that
// differ only in letter case. Empty when the folder holds no such name.
std::u16string name_in_folder(const std::u16string& folder, std::u16string_view name)
{
    WIN32_FIND_DATA found;
    const HANDLE search = FindFirstFile((folder + std::u16string(name)).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return {};
    const std::u16string first = found.cFileName;
    bool is_spelled = first == name;
    while (!is_spelled && FindNextFile(search, &found))
        is_spelled = name == found.cFileName;
    FindClose(search);
    return is_spelled ? std::u16string(name) : first;
}

// Once a process, since every key map would say it again; not before the log can take it.
void report_missing_watches(DWORD error)
{
    static std::atomic<bool> is_reported = false;
    OutputStream& log = get_log();
    if (!is_log_enabled() || is_reported.exchange(true))
        return;
    log << "Key maps are looked at for every character: "
        << (error == ERROR_NO_SYSTEM_RESOURCES ? "the system allows no more change notifications"
                                               : "the system does not let their folder be watched")
        << "\n";
}

}

const KeyValueFile& WatchedKeyValueFile::read(std::u16string_view path)
{
    const bool is_quiet = is_folder_quiet(path);
    if (is_quiet && !(is_in_folder && stamp_ && platform::may_hide_a_change(*stamp_, read_at)))
        return file;
    // The watch is taken back or set before the file is found, looked at and read, and the time is taken
    // before the reading, so that a change meanwhile cannot pass unseen. A quiet watch is left as it is: a
    // change after the glance at it is news for the next question.
    if (!is_quiet) {
        if (!watch || path != path_ || !FindNextChangeNotification(watch.get()))
            watch_folder(path);
        path_ = path;
        find_file(path);
    }
    // Without a watch every question reads the file anyway, and a stamp would cost a second search for a name
    // that the folder spells otherwise or lacks.
    stamp_ = watch ? stamp_of(looked_at) : std::nullopt;
    read_at = current_file_time();
    file = is_in_folder ? KeyValueFile(looked_at) : KeyValueFile();
    return file;
}

std::optional<platform::FileStamp> WatchedKeyValueFile::stamp_of(std::u16string_view path)
{
    FILE_STAT_BASIC_INFORMATION data;
    if (!GetFileInformationByName(std::u16string(path).c_str(), FileStatBasicByNameInfo, &data, sizeof(data)))
        return std::nullopt;
    return platform::FileStamp { data.VolumeSerialNumber, data.FileId, data.CreationTime, data.LastWriteTime,
        data.ChangeTime, data.EndOfFile };
}

bool WatchedKeyValueFile::is_folder_quiet(std::u16string_view path) const
{
    // Looked at before the watch is asked, so that a change in between is caught by the watch.
    return watch && path == path_ && stamp_of(looked_at) == stamp_
        && WaitForSingleObject(watch.get(), 0) == WAIT_TIMEOUT;
}

void WatchedKeyValueFile::watch_folder(std::u16string_view path)
{
    const HANDLE change =
        FindFirstChangeNotification(directory_part(expand_path(path)).c_str(), FALSE, CHANGES);
    watch.reset(change == INVALID_HANDLE_VALUE ? nullptr : change);
    // A folder that is missing is no cause for alarm; any other refusal leaves the file to be looked at.
    const DWORD error = watch ? ERROR_SUCCESS : GetLastError();
    if (error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
        report_missing_watches(error);
}

// A search costs more the more files the folder holds, so it is made only when the watch says that the
// folder changed. Without a watch, or for a name that a search would take for a pattern, the file is
// looked at as it is asked for.
void WatchedKeyValueFile::find_file(std::u16string_view path)
{
    const std::u16string full = expand_path(path);
    const std::u16string folder = directory_part(full);
    const std::u16string name = file_name_part(full);
    is_in_folder = true;
    looked_at = full;
    if (!watch || name.find_first_of(u"*?") != std::u16string::npos)
        return;
    const std::u16string spelled = name_in_folder(folder, name);
    is_in_folder = !spelled.empty();
    looked_at = folder + spelled;
}

}

#include "core/watched_key_value_file.h"

#include "core/paths.h"
#include "platform/synchronization.h"

namespace tarvesk {

namespace {

constexpr DWORD CHANGES =
    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE;

std::u16string folder_of(std::u16string_view path)
{
    const std::u16string full = expand_path(path);
    const std::size_t end = full.find_last_of(u"\\/");
    return end == std::u16string::npos ? std::u16string(u"\\") : full.substr(0, end + 1);
}

}

const KeyValueFile& WatchedKeyValueFile::read(std::u16string_view path)
{
    if (is_current(path))
        return file;
    // The watch is taken back or set first, so that a change during the reading cannot pass unseen.
    if (!watch || path != path_ || !FindNextChangeNotification(watch.get())) {
        const HANDLE change = FindFirstChangeNotification(folder_of(path).c_str(), FALSE, CHANGES);
        watch.reset(change == INVALID_HANDLE_VALUE ? nullptr : change);
    }
    file = KeyValueFile(path);
    path_ = path;
    return file;
}

bool WatchedKeyValueFile::is_current(std::u16string_view path) const
{
    return watch && path == path_ && WaitForSingleObject(watch.get(), 0) == WAIT_TIMEOUT;
}

}

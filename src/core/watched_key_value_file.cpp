#include "core/watched_key_value_file.h"

namespace tarvesk {

namespace {

// The coarsest clock that a file system keeps times by: FAT's two seconds. A file written within that time
// before it was read may change again and keep both its time and its size.
constexpr std::uint64_t TIME_GRANULARITY = 2 * 10'000'000;

}

const KeyValueFile& WatchedKeyValueFile::read(std::u16string_view path)
{
    const std::optional<FileStamp> stamp = stamp_of(path);
    if (is_current(path, stamp))
        return file;
    // The time is taken first, so that a change during the reading cannot pass for an older one.
    read_at = current_file_time();
    file = stamp ? KeyValueFile(path) : KeyValueFile();
    path_ = path;
    stamp_ = stamp;
    has_read = true;
    return file;
}

bool WatchedKeyValueFile::is_current(std::u16string_view path, const std::optional<FileStamp>& stamp) const
{
    if (!has_read || path != path_ || stamp != stamp_)
        return false;
    return !stamp || stamp->written + TIME_GRANULARITY < read_at;
}

}

// A key/value file that is asked often and seldom changes: it is read again only when it may have changed
// since the last reading, so that a question costs a look at the file's time and size.
#pragma once

#include "core/file.h"
#include "core/key_value_file.h"

namespace tarvesk {

class WatchedKeyValueFile {
public:
    // The dictionary of the file as it is now; empty when it is missing. The path goes through expand_path.
    const KeyValueFile& read(std::u16string_view path);

private:
    bool is_current(std::u16string_view path, const std::optional<FileStamp>& stamp) const;

    bool has_read = false;
    std::u16string path_;
    std::optional<FileStamp> stamp_;
    std::uint64_t read_at = 0;
    KeyValueFile file;
};

}

// A key/value file that is asked often and seldom changes: it is read again only when something in its
// folder has changed since the last reading, so that a question costs a glance at a watch.
#pragma once

#include "core/key_value_file.h"
#include "core/unique_handle.h"
#include "platform/files.h"

namespace tarvesk {

class WatchedKeyValueFile {
public:
    // The dictionary of the file as it is now; empty when it is missing. The path goes through expand_path.
    const KeyValueFile& read(std::u16string_view path);

private:
    bool is_current(std::u16string_view path) const;

    std::u16string path_;
    UniqueHandle<HANDLE, FindCloseChangeNotification> watch; // Null while the folder cannot be watched.
    KeyValueFile file;
};

}

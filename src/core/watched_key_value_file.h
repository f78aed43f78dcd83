// A key/value file that is asked often and seldom changes: it is read again only when something in its
// folder has changed since the last reading or the file itself looks different, so that a question costs a
// glance at a watch and one look at the file, or at the folder while it lacks the file. A name in other
// letter case is looked for in the folder only after it has changed.
#pragma once

#include "core/key_value_file.h"
#include "core/unique_handle.h"
#include "platform/file_stamp.h"
#include "platform/files.h"

#include <cstdint>
#include <optional>

namespace tarvesk {

class WatchedKeyValueFile {
public:
    // The dictionary of the file as it is now; empty when it is missing. The path goes through expand_path.
    const KeyValueFile& read(std::u16string_view path);

private:
    // Empty when there is no such file. The stamp gives away a change that the folder's watch cannot see,
    // such as a write through a link from another folder, or a folder that a link on the way to it now leads
    // elsewhere.
    static std::optional<platform::FileStamp> stamp_of(std::u16string_view path);

    // Whether neither the folder nor what is looked at in it has changed since the last reading.
    bool is_folder_quiet(std::u16string_view path) const;
    void watch_folder(std::u16string_view path);
    void find_file(std::u16string_view path);

    std::u16string path_;
    UniqueHandle<HANDLE, FindCloseChangeNotification> watch; // Null while the folder cannot be watched.

    // What each question looks at: the file by its name as the folder spells it, or the folder itself when it
    // holds no such name, since a file could then come unannounced only with a folder that a link on the way
    // now leads elsewhere. Found again whenever the watch says that the folder changed.
    std::u16string looked_at;
    bool is_in_folder = false;
    // Of what is looked at; empty while it is missing or its folder is not watched.
    std::optional<platform::FileStamp> stamp_;
    std::int64_t read_at = 0; // By the clock of the files' times.
    KeyValueFile file;
};

}

// What tells one version of a file from another without reading it, for a reader that keeps what it read
// and looks again only once the file's stamp has moved. Times are in 100 ns steps since 1601, by the clock
// of GetSystemTimeAsFileTime.
#pragma once

#include "platform/types.h"

#include <cstdint>

namespace platform {

struct FileStamp {
    std::int64_t volume = 0; // With the file's number, tells the file from another that took its name,
    std::int64_t number = 0; // also on a host that keeps no times of creation.
    std::int64_t created = 0; // Zero where the host keeps none.
    std::int64_t written = 0;
    // Of the contents or of the record: moves also when a write is given an older time.
    std::int64_t changed = 0;
    std::int64_t size = 0;

    bool operator==(const FileStamp&) const = default;
};

// Whether a file with this stamp, read at that time, could have changed since and kept the stamp: one written
// within the coarsest clock's tick before, or whose change time has only whole seconds.
PLATFORM_API bool may_hide_a_change(const FileStamp& stamp, std::int64_t read_at);

}

// What the host tells of a file, by statx where the host lets it be asked, and else by the older call, as
// some container filters refuse statx.
#pragma once

#include "platform/file_stamp.h"

#include <cstdint>
#include <optional>

namespace platform {

struct HostFileStatus {
    FileStamp stamp;
    bool is_folder = false;
};

// Of what the path leads to, links followed. Empty, with errno telling why, when it leads nowhere.
std::optional<HostFileStatus> host_file_status(const char* path);

// Of an open file.
std::optional<HostFileStatus> host_file_status(int descriptor);

// By the clock of the files' times, in their steps.
std::int64_t host_file_time_now();

}

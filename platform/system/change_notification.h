// A watch on a folder that is signalled once something in it has changed, and stays so until it is rearmed.
//
// The host follows the folder itself, not its name. A folder that has gone, or that another has replaced
// under its name (a parent renamed away, say), therefore counts as a change, and the watch can no longer
// be rearmed. A name that leads elsewhere because a link on the way was pointed elsewhere is noticed only
// when the watch is rearmed or taken over.
//
// The host takes milliseconds to set up and to end a watch, so one that is no longer wanted is kept for a
// while, and a new watch on the same folder takes it over.
#pragma once

#include "platform/types.h"
#include "system/kernel_object.h"

#include <atomic>
#include <filesystem>
#include <optional>
#include <sys/types.h>

namespace platform {

class ChangeNotification final : public KernelObject {
public:
    // For the changes that the filter of FILE_NOTIFY_CHANGE_ flags names. Empty, with errno telling why,
    // when the folder cannot be watched.
    static std::shared_ptr<ChangeNotification> watch(const std::filesystem::path& folder, DWORD filter);

    // Whether a failed `watch` came from the host's limits on watches rather than from the folder.
    static bool is_out_of_watches(int host_error);

    ~ChangeNotification() override;
    ChangeNotification(const ChangeNotification&) = delete;
    ChangeNotification& operator=(const ChangeNotification&) = delete;

    // Waits so long for the signal; forever without a limit.
    bool wait(std::optional<int> milliseconds) const;

    // Takes back the signal for the changes so far. False once the folder itself has gone, its name leads to
    // another, or the host lost count of the changes, when nothing more can be relied on.
    bool rearm();

    // What tells one watch from another: the folder by its name and by what the name led to.
    struct Kind {
        std::filesystem::path folder;
        dev_t device = 0;
        ino_t inode = 0;
        unsigned events = 0;

        bool operator==(const Kind&) const = default;
    };

private:
    ChangeNotification(Kind kind, int descriptor);

    // Ends the watch once its name leads to another folder than the one watched.
    bool still_watches_its_folder();

    Kind kind;
    int descriptor;
    std::atomic<bool> is_dead = false;
};

}

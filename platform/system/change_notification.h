// A watch on a folder that is signalled once something in it has changed, and stays so until it is rearmed.
//
// The host takes milliseconds to set up and to end a watch, so one that is no longer wanted is kept for a
// while, and a new watch on the same folder takes it over.
#pragma once

#include "platform/types.h"
#include "system/kernel_object.h"

#include <filesystem>
#include <optional>

namespace platform {

class ChangeNotification final : public KernelObject {
public:
    // For the changes that the filter of FILE_NOTIFY_CHANGE_ flags names. Empty when the folder cannot be
    // watched.
    static std::shared_ptr<ChangeNotification> watch(const std::filesystem::path& folder, DWORD filter);
    ~ChangeNotification() override;
    ChangeNotification(const ChangeNotification&) = delete;
    ChangeNotification& operator=(const ChangeNotification&) = delete;

    // Waits so long for the signal; forever without a limit.
    bool wait(std::optional<int> milliseconds) const;

    // Takes back the signal for the changes so far. False once the folder itself has gone or the host lost
    // count of the changes, when nothing more can be relied on.
    bool rearm();

    // What tells one watch from another.
    struct Kind {
        std::filesystem::path folder;
        unsigned events = 0;

        bool operator==(const Kind&) const = default;
    };

private:
    ChangeNotification(Kind kind, int descriptor);

    Kind kind;
    int descriptor;
    bool is_dead = false;
};

}

// A watch on a folder that is signalled once something in it has changed, and stays so.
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

private:
    explicit ChangeNotification(int descriptor);

    int descriptor;
};

}

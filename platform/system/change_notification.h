// A watch on a folder that is signalled once something in it has changed, and stays so.
#pragma once

#include "system/kernel_object.h"

#include <filesystem>
#include <optional>

namespace platform {

class ChangeNotification final : public KernelObject {
public:
    // Empty when the folder cannot be watched.
    static std::shared_ptr<ChangeNotification> watch(const std::filesystem::path& folder, unsigned events);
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

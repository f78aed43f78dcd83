// The folder of the host in which the device lives. Programs find it from where the platform library
// lies; tests point the layer at a folder of their own.
#pragma once

#include "platform/types.h"

#include <filesystem>

namespace platform {

PLATFORM_API std::filesystem::path device_folder();

// From now on files, registry and mutexes are those of another device.
PLATFORM_API void use_device_folder(const std::filesystem::path& folder);

}

// The translation between the device's paths and the host's.
#pragma once

#include "platform/device.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

constexpr std::u16string_view PATH_SEPARATORS = u"\\/";

// Where the layer keeps its own files, relative to the device folder.
constexpr std::string_view SYSTEM_FOLDER = "Windows";

// Changes with every use_device_folder, which tells a cache that it describes another device.
unsigned device_generation();

// Always inside the device folder: ".." at the root stays there. Components that exist get the spelling
// that they have on the host, the others keep theirs.
std::filesystem::path to_host_path(std::u16string_view device_path);

// The path below the device folder as it is spelled, without a search: what to_host_path answers whenever
// the host spells it so. For a caller that looks at the file anyway and can search only when it is not found.
std::string spelled_host_path(std::u16string_view device_path);

// A file outside the device passes for one in its system folder.
std::u16string to_device_path(const std::filesystem::path& host_path);

// In alphabetical order, whatever the letter case. Empty when the folder cannot be read.
std::vector<std::u16string> names_in(const std::filesystem::path& folder);

}

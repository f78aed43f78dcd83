// Whole files of the machine that runs the build. Failures throw BuildError.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tarvesk::tools {

std::string read_file(const std::filesystem::path& path);

// Creates the file's folder when it is missing.
void write_file(const std::filesystem::path& path, std::string_view bytes);

}

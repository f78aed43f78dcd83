#include "common/host_files.h"

#include "common/build_error.h"

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace tarvesk::tools {

std::string read_file(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file || fs::is_directory(path))
        throw BuildError({ path }, "cannot be read");
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void write_file(const fs::path& path, std::string_view bytes)
{
    std::error_code reported_by_the_write;
    fs::create_directories(path.parent_path(), reported_by_the_write);
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    file.close();
    if (!file)
        throw BuildError({ path }, "cannot be written");
}

}

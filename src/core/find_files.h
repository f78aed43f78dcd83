// Walking a folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvesk {

// Answering false ends the walk of the current folder, but not that of the folder around it.
class FileVisitor {
public:
    virtual ~FileVisitor() = default;

    virtual bool on_file(const std::u16string&) { return true; }
    virtual bool on_directory(const std::u16string&) { return true; }
};

struct FileListCollector final : FileVisitor {
    bool on_file(const std::u16string& path) override;
    bool on_directory(const std::u16string& path) override;

    std::vector<std::u16string> files;
    std::vector<std::u16string> directories;
};

// Visits the matching files, then the matching folders. The paths begin with `folder` as it was given,
// macro and all. Always answers true.
bool find_files(FileVisitor& visitor, std::u16string_view folder, std::u16string_view file_pattern,
    std::u16string_view folder_pattern, bool recursive);

// The paths of the matching files that lie directly in the folder.
std::vector<std::u16string> list_files(std::u16string_view folder, std::u16string_view pattern);

}

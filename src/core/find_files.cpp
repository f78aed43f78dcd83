#include "core/find_files.h"

#include "core/paths.h"
#include "core/unique_handle.h"
#include "platform/files.h"

namespace tarvesk {

namespace {

enum class EntryKind { File, Folder };

// Answers false as soon as `visit` does.
template<typename Visit>
bool for_each_entry(std::u16string_view folder, std::u16string_view pattern, EntryKind kind, Visit visit)
{
    WIN32_FIND_DATA entry;
    HANDLE search = FindFirstFile(expand_path_macros(join_path(folder, pattern)).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return true;

    const UniqueHandle<HANDLE, FindClose> owner(search);
    do {
        const std::u16string_view name = entry.cFileName;
        const bool is_folder = entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        if (is_folder != (kind == EntryKind::Folder) || name == u"." || name == u"..")
            continue;
        if (!visit(join_path(folder, name)))
            return false;
    } while (FindNextFile(search, &entry));
    return true;
}

}

bool FileListCollector::on_file(const std::u16string& path)
{
    files.push_back(path);
    return true;
}

bool FileListCollector::on_directory(const std::u16string& path)
{
    directories.push_back(path);
    return true;
}

bool find_files(FileVisitor& visitor, std::u16string_view folder, std::u16string_view file_pattern,
    std::u16string_view folder_pattern, bool recursive)
{
    const auto visit_file = [&](const std::u16string& path) { return visitor.on_file(path); };
    const auto visit_folder = [&](const std::u16string& path) {
        if (!visitor.on_directory(path))
            return false;
        if (recursive)
            find_files(visitor, path, file_pattern, folder_pattern, recursive);
        return true;
    };
    if (for_each_entry(folder, file_pattern, EntryKind::File, visit_file))
        for_each_entry(folder, folder_pattern, EntryKind::Folder, visit_folder);
    return true;
}

std::vector<std::u16string> list_files(std::u16string_view folder, std::u16string_view pattern)
{
    FileListCollector collector;
    find_files(collector, folder, pattern, u"do_not_search", false);
    return std::move(collector.files);
}

}

#include "core/paths.h"

#include "core/log.h"
#include "core/text.h"
#include "core/unique_handle.h"
#include "platform/modules.h"
#include "platform/special_folders.h"

#include <array>
#include <utility>

namespace tarvesk {

namespace {

constexpr char16_t SEPARATORS[] = u"\\/";

using PathBuffer = std::array<char16_t, 1024>;

PathBuffer read_app_path()
{
    PathBuffer path = {};
    if (GetModuleFileName(nullptr, path.data(), path.size()) >= path.size()) {
        // The log's file is named after the program, so logging this failure comes back here.
        static bool failing = false;
        if (!std::exchange(failing, true))
            fatal_error(u"get_app_path()", u"path is more then MAX_PATH long");
        path.back() = u'\0';
    }
    return path;
}

// Kept in a plain array, so that it is still there while static objects are being destroyed.
std::u16string_view cached_app_path()
{
    static PathBuffer path = {};
    if (path.front() == u'\0')
        path = read_app_path();
    return path.data();
}

template<int id>
std::u16string special_folder()
{
    return get_special_folder(id);
}

struct PathMacro {
    std::u16string_view name;
    std::u16string (*value)();
};

constexpr PathMacro PATH_MACROS[] = {
    { u"%app_full_name%", [] { return std::u16string(cached_app_path()); } },
    { u"%app_path%", [] { return remove_trailing_separator(directory_part(cached_app_path())); } },
    { u"%app_name%", [] { return file_name_part(cached_app_path()); } },
    { u"%my_documents%", special_folder<CSIDL_PERSONAL> },
    { u"%windows%", special_folder<CSIDL_WINDOWS> },
    { u"%startup%", special_folder<CSIDL_STARTUP> },
    { u"%programs%", special_folder<CSIDL_PROGRAMS> },
    { u"%start_menu%", special_folder<CSIDL_STARTMENU> },
    { u"%program_files%", special_folder<CSIDL_PROGRAM_FILES> },
};

size_t file_name_position(std::u16string_view path)
{
    const size_t separator = path.find_last_of(SEPARATORS);
    return separator == path.npos ? 0 : separator + 1;
}

}

std::u16string get_app_path()
{
    return read_app_path().data();
}

std::u16string get_special_folder(int id)
{
    ITEMIDLIST* item_list = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, id, &item_list)))
        return {};
    const UniqueHandle<ITEMIDLIST*, CoTaskMemFree> owner(item_list);
    PathBuffer path = {};
    SHGetPathFromIDList(item_list, path.data());
    return path.data();
}

std::u16string expand_path_macros(std::u16string_view path)
{
    // Every expansion, with a macro or without, first learns the path of the program once for all.
    cached_app_path();
    std::u16string expanded;
    for (const PathMacro& macro : PATH_MACROS) {
        if (!path.starts_with(macro.name))
            continue;
        expanded = macro.value();
        path.remove_prefix(macro.name.size());
        break;
    }
    for (const char16_t character : path)
        expanded += character == u'/' ? u'\\' : character;
    return expanded;
}

std::u16string expand_path(std::u16string_view path)
{
    return expand_path_macros(path);
}

bool has_separator(std::u16string_view name)
{
    return file_name_position(name) != 0;
}

std::u16string directory_part(std::u16string_view path)
{
    return std::u16string(path.substr(0, file_name_position(path)));
}

std::u16string file_name_part(std::u16string_view path)
{
    return std::u16string(path.substr(file_name_position(path)));
}

std::u16string remove_trailing_separator(std::u16string_view path)
{
    if (!path.empty() && file_name_position(path) == path.size())
        path.remove_suffix(1);
    return std::u16string(path);
}

std::u16string parent_directory(std::u16string_view path)
{
    return directory_part(remove_trailing_separator(path));
}

std::optional<size_t> extension_position(std::u16string_view path)
{
    const size_t dot = path.rfind(u'.');
    if (dot == path.npos || dot < file_name_position(path))
        return std::nullopt;
    return dot;
}

std::u16string strip_extension(std::u16string_view path)
{
    return std::u16string(path.substr(0, extension_position(path).value_or(path.size())));
}

std::u16string get_base_name(std::u16string_view path)
{
    return strip_extension(file_name_part(path));
}

std::u16string join_path(std::u16string_view folder, std::u16string_view name)
{
    if (folder.empty())
        return std::u16string(name);
    return make_text(remove_trailing_separator(folder), u"\\", name);
}

std::u16string normalize_path(std::u16string_view path)
{
    return to_lower(remove_trailing_separator(expand_path_macros(path)));
}

bool same_path(std::u16string_view a, std::u16string_view b)
{
    return normalize_path(a) == normalize_path(b);
}

bool path_starts_with(std::u16string_view folder, std::u16string_view path)
{
    return path.size() >= folder.size() && same_path(folder, path.substr(0, folder.size()));
}

}

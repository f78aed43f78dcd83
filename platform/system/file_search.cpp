/*
 * Finds files by a wildcard pattern. FindFirstFile lists the pattern's folder, keeps the names
 * that match with letter case folded, and puts them behind a handle as a Search. FindNextFile
 * steps through that list, and FindClose gives the handle back.
 */
#include "platform/files.h"
#include "platform/utf8.h"
#include "system/device_path.h"
#include "system/failure.h"
#include "system/kernel_object.h"
#include "system/names.h"

#include <atomic>

namespace fs = std::filesystem;
using namespace platform;

namespace {

// The matches are collected at the start, so changes to the folder do not disturb a search.
struct Search : KernelObject {
    std::vector<WIN32_FIND_DATA> matches;
    // Starts at 1 because FindFirstFile has already handed out match 0. Being atomic, it gives
    // threads that share a handle different matches.
    std::atomic<std::size_t> next = 1;
};

// On a mismatch only the latest star is retried, taking one character more. For "abcb" against
// "*b" the star first takes "a", fails at "c", and ends up with "abc".
bool matches_wildcards(std::u16string_view name, std::u16string_view pattern)
{
    std::size_t in_name = 0;
    std::size_t in_pattern = 0;
    std::optional<std::size_t> after_star;
    std::size_t star_end = 0;
    while (in_name < name.size()) {
        // Past the pattern's end this is a null character, which no file name contains, so
        // leftover characters count as a mismatch.
        const char16_t wanted = in_pattern < pattern.size() ? pattern[in_pattern] : u'\0';
        if (wanted == u'*') {
            after_star = ++in_pattern;
            star_end = in_name;
        } else if (wanted == u'?' || wanted == name[in_name]) {
            ++in_pattern;
            ++in_name;
        } else if (after_star) {
            in_pattern = *after_star;
            in_name = ++star_end;
        } else {
            return false;
        }
    }
    // The name is used up, so what is left of the pattern may only be stars, which can match
    // nothing.
    return pattern.find_first_not_of(u'*', in_pattern) == pattern.npos;
}

// A final ".*" also matches a name without an extension, so that "*.*" finds everything.
bool matches(std::u16string_view name, std::u16string_view pattern)
{
    constexpr std::u16string_view ANY_EXTENSION = u".*";
    return matches_wildcards(name, pattern)
        || (pattern.ends_with(ANY_EXTENSION)
            && matches_wildcards(name, pattern.substr(0, pattern.size() - ANY_EXTENSION.size())));
}

WIN32_FIND_DATA describe(const fs::path& folder, std::u16string_view name)
{
    WIN32_FIND_DATA entry;
    std::error_code ignored;
    entry.dwFileAttributes =
        fs::is_directory(folder / to_utf8(name), ignored) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    copy_name(name, entry.cFileName, MAX_PATH);
    return entry;
}

}

HANDLE FindFirstFile(LPCWSTR pattern, WIN32_FIND_DATA* found)
{
    const std::u16string_view path = name_view(pattern);
    // Without a separator npos + 1 wraps to 0, so the whole text is the name and the folder is the
    // device's root.
    const std::size_t name_start = path.find_last_of(PATH_SEPARATORS) + 1;
    const fs::path folder = to_host_path(path.substr(0, name_start));
    const std::u16string wanted = fold_case(path.substr(name_start));

    auto search = std::make_shared<Search>();
    for (const std::u16string& name : names_in(folder)) {
        if (matches(fold_case(name), wanted))
            search->matches.push_back(describe(folder, name));
    }
    // A folder that cannot be read ends here as well, since its list of names is empty.
    if (search->matches.empty())
        return fail(ERROR_NO_MORE_FILES, INVALID_HANDLE_VALUE);
    *found = search->matches.front();
    return open_handle(std::move(search));
}

BOOL FindNextFile(HANDLE handle, WIN32_FIND_DATA* found)
{
    const auto search = object_behind<Search>(handle);
    if (!search)
        return fail(ERROR_INVALID_HANDLE);
    const std::size_t index = search->next++;
    if (index >= search->matches.size())
        return fail(ERROR_NO_MORE_FILES);
    *found = search->matches[index];
    return TRUE;
}

BOOL FindClose(HANDLE handle)
{
    // A handle with no Search behind it is refused and stays open.
    return object_behind<Search>(handle) ? CloseHandle(handle) : fail(ERROR_INVALID_HANDLE);
}

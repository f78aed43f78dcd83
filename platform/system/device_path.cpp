/*
 * Translates paths between the device and the host. A device path is split into components, joined
 * to the device folder and tried as spelled; only when that finds nothing is each component
 * searched for regardless of letter case. The way back makes a host path relative to the device
 * folder. The lock guards that folder, while the generation is atomic and read without it.
 */
#include "system/device_path.h"

#include "platform/utf8.h"
#include "system/immortal.h"
#include "system/names.h"

#include <algorithm>
#include <atomic>
#include <dlfcn.h>
#include <mutex>

namespace fs = std::filesystem;

namespace platform {

namespace {

// Falls back to the path as given when it cannot be resolved, for instance because it does not
// exist.
fs::path real_path(const fs::path& path)
{
    std::error_code error;
    const fs::path real = fs::canonical(path, error);
    return error ? path : real;
}

fs::path folder_of_this_library()
{
    // Its address lies inside this library, from which dladdr tells the file that was loaded.
    static const char anchor = 0;
    Dl_info library = {};
    dladdr(&anchor, &library);
    return real_path(library.dli_fname).parent_path();
}

struct Device {
    std::mutex lock;
    // A library at /app/lib/x.so makes /app the device folder until use_device_folder names
    // another.
    fs::path folder = folder_of_this_library().parent_path();
    std::atomic<unsigned> generation = 0;
};

// The exact spelling wins, then the first name in the order of names_in that differs in case
// alone. Without either the given spelling comes back, so a file still to be created gets a path
// too.
fs::path find_entry(const fs::path& folder, std::u16string_view name)
{
    fs::path exact = folder / to_utf8(name);
    std::error_code ignored;
    if (fs::exists(exact, ignored))
        return exact;
    const std::u16string folded = fold_case(name);
    for (const std::u16string& candidate : names_in(folder)) {
        if (fold_case(candidate) == folded)
            return folder / to_utf8(candidate);
    }
    return exact;
}

}

fs::path device_folder()
{
    auto& device = immortal<Device>();
    const std::lock_guard guard(device.lock);
    return device.folder;
}

void use_device_folder(const fs::path& folder)
{
    auto& device = immortal<Device>();
    const std::lock_guard guard(device.lock);
    // Made absolute, so a later change of the working directory does not move the device.
    device.folder = fs::absolute(folder);
    ++device.generation;
}

unsigned device_generation()
{
    return immortal<Device>().generation;
}

namespace {

// The views point into `device_path`, which must outlive them. A ".." with nothing left to remove
// is dropped: "a\..\..\b" gives just "b".
std::vector<std::u16string_view> components_of(std::u16string_view device_path)
{
    std::vector<std::u16string_view> components;
    for (const std::u16string_view component : split(device_path, PATH_SEPARATORS)) {
        if (component != u"." && component != u"..")
            components.push_back(component);
        else if (component == u".." && !components.empty())
            components.pop_back();
    }
    return components;
}

// Joined as text, since a path parses itself anew at every join.
std::string joined(const fs::path& folder, const std::vector<std::u16string_view>& components)
{
    std::string path = folder.native();
    for (const std::u16string_view component : components) {
        if (!path.ends_with(fs::path::preferred_separator))
            path += fs::path::preferred_separator;
        path += to_utf8(component);
    }
    return path;
}

}

std::string spelled_host_path(std::u16string_view device_path)
{
    return joined(device_folder(), components_of(device_path));
}

fs::path to_host_path(std::u16string_view device_path)
{
    const std::vector<std::u16string_view> components = components_of(device_path);
    const fs::path folder = device_folder();
    // Spelled as the host spells it, the path needs no search, and one look settles that.
    std::string spelled = joined(folder, components);
    std::error_code ignored;
    if (components.empty() || fs::exists(spelled, ignored))
        return spelled;
    fs::path path = folder;
    // Each search runs in the folder found by the one before. Below a missing folder nothing is
    // listed, so the remaining components keep their spelling.
    for (const std::u16string_view component : components)
        path = find_entry(path, component);
    return path;
}

std::u16string to_device_path(const fs::path& host_path)
{
    // Both sides are resolved, or a link on the way to the device folder would make its files look
    // foreign. The last component is left alone, so a link keeps its own name.
    fs::path inside = real_path(host_path.parent_path()).lexically_relative(real_path(device_folder()));
    if (inside.empty() || *inside.begin() == "..")
        inside = SYSTEM_FOLDER;
    std::u16string path;
    // With the device at /srv/dev, /srv/dev/Docs/a.txt becomes \Docs\a.txt and /tmp/b.txt becomes
    // \Windows\b.txt. Normalising drops the "." that stands for the device folder itself.
    for (const fs::path& component : (inside / host_path.filename()).lexically_normal())
        path += u'\\' + from_utf8(component.native());
    return path;
}

std::vector<std::u16string> names_in(const fs::path& folder)
{
    std::vector<std::u16string> names;
    std::error_code error;
    // An error turns the iterator into the end, so the loop stops with the names read so far.
    for (fs::directory_iterator entry(folder, error), end; entry != end; entry.increment(error))
        names.push_back(from_utf8(entry->path().filename().native()));
    std::sort(names.begin(), names.end(), [](const std::u16string& a, const std::u16string& b) {
        // The exact spelling breaks ties, which keeps the order independent of how the host lists
        // the folder.
        const int order = fold_case(a).compare(fold_case(b));
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

}

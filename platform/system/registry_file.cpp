#include "system/registry_file.h"

#include "platform/files.h"
#include "system/device_path.h"
#include "system/host_file_status.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

fs::path with_extension(fs::path path, const char* extension)
{
    return path.replace_extension(extension);
}

// Once a process: without a watch, every reading looks at the file, which is slower but no less right. A
// folder that is not there yet is no cause for alarm.
void report_missing_watch(int host_error)
{
    static std::atomic<bool> is_reported = false;
    if (host_error == ENOENT || host_error == ENOTDIR || is_reported.exchange(true))
        return;
    const char* cause = ChangeNotification::is_out_of_watches(host_error)
        ? "the host allows no more change notifications"
        : "the host does not let its folder be watched";
    std::fprintf(
        stderr, "registry: %s (%s), so every reading looks at the file\n", cause, std::strerror(host_error));
}

}

const RegistryTree& RegistryFile::read()
{
    follow_device();
    if (!is_current())
        load();
    return tree;
}

bool RegistryFile::update(const std::function<void(RegistryTree&)>& change)
{
    follow_device();
    std::error_code ignored;
    fs::create_directory(path.parent_path(), ignored);
    const HostFile lock(with_extension(path, "lock"), O_RDWR | O_CREAT);
    if (!lock.lock(LOCK_EX) || !load())
        return false;
    RegistryTree changed = tree;
    change(changed);
    return changed == tree || store(changed);
}

void RegistryFile::follow_device()
{
    const unsigned current = device_generation();
    if (generation == current)
        return;
    generation = current;
    path = device_folder() / SYSTEM_FOLDER / "registry.ini";
    load();
}

// The stamp, of what the name leads to, gives away what the folder's watch cannot see: a file replaced in
// another folder that a link leads to, and an editor that wrote into the file itself, also one that kept its
// size and time. It is looked at before the watch is asked, so that a change in between is caught by the
// watch.
bool RegistryFile::is_current() const
{
    const auto status = host_file_status(path.c_str());
    const auto stamp = status ? std::optional(status->stamp) : std::nullopt;
    if (stamp != source_stamp || (source_stamp && may_hide_a_change(*source_stamp, read_at)))
        return false;
    return !watch || !has_loaded || !watch->wait(0);
}

// A missing file is an empty registry. One that cannot be read looks empty too, but the answer is false,
// so that it is not overwritten.
bool RegistryFile::load()
{
    // Taken back, or set anew, before the reading, so that no change during it can pass unseen.
    if (!watch || watch_path != path || !watch->rearm()) {
        watch = ChangeNotification::watch(path.parent_path(), FILE_NOTIFY_CHANGE_ANY);
        if (!watch)
            report_missing_watch(errno);
        watch_path = path;
    }
    has_loaded = read_file();
    return has_loaded;
}

bool RegistryFile::read_file()
{
    tree = {};
    source_stamp.reset();
    HostFile file(path, O_RDONLY);
    if (!file.is_open())
        return errno == ENOENT;
    const auto status = host_file_status(file.descriptor());
    if (!status)
        return false;
    // Taken before the reading, so that a change during it leaves the stamp in doubt.
    const std::int64_t started = host_file_time_now();
    std::string text(static_cast<std::size_t>(status->stamp.size), '\0');
    if (file.read(text.data(), text.size()) != text.size())
        return false;
    tree = RegistryTree::parse(text);
    source = std::move(file);
    source_stamp = status->stamp;
    read_at = started;
    return true;
}

bool RegistryFile::store(const RegistryTree& changed) const
{
    const std::string text = changed.to_text();
    const fs::path draft_path = with_extension(path, "new");
    const HostFile draft(draft_path, O_WRONLY | O_CREAT | O_TRUNC);
    if (draft.write(text.data(), text.size()) == text.size() && fdatasync(draft.descriptor()) == 0
        && std::rename(draft_path.c_str(), path.c_str()) == 0)
        return true;
    unlink(draft_path.c_str());
    return false;
}

}

#include "system/change_notification.h"

#include "platform/files.h"
#include "system/device_path.h"
#include "system/failure.h"
#include "system/names.h"

#include "system/immortal.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <deque>
#include <mutex>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A folder that goes or is replaced takes the watch along, which must then count as a change.
constexpr unsigned ALWAYS_WATCHED = IN_DELETE_SELF | IN_MOVE_SELF;

// Room for many events with the longest names.
constexpr std::size_t EVENT_BUFFER_SIZE = 16 * (sizeof(inotify_event) + NAME_MAX + 1);

// Watches that nobody wants any more, the oldest first.
constexpr std::size_t MOST_IDLE_WATCHES = 8;

struct IdleWatch {
    ChangeNotification::Kind kind;
    int descriptor;
};

struct IdleWatches {
    std::mutex lock;
    std::deque<IdleWatch> watches;
};

std::optional<int> take_idle_watch(const ChangeNotification::Kind& kind)
{
    auto& idle = immortal<IdleWatches>();
    const std::lock_guard guard(idle.lock);
    const auto found = std::find_if(
        idle.watches.begin(), idle.watches.end(), [&](const IdleWatch& watch) { return watch.kind == kind; });
    if (found == idle.watches.end())
        return std::nullopt;
    const int descriptor = found->descriptor;
    idle.watches.erase(found);
    return descriptor;
}

void keep_idle_watch(ChangeNotification::Kind kind, int descriptor)
{
    std::optional<int> oldest;
    {
        auto& idle = immortal<IdleWatches>();
        const std::lock_guard guard(idle.lock);
        idle.watches.push_back({ std::move(kind), descriptor });
        if (idle.watches.size() > MOST_IDLE_WATCHES) {
            oldest = idle.watches.front().descriptor;
            idle.watches.pop_front();
        }
    }
    if (oldest)
        close(*oldest);
}

// With the folder that the name leads to now; empty, with errno telling why, when it leads nowhere.
std::optional<ChangeNotification::Kind> kind_of(const std::filesystem::path& folder, unsigned events)
{
    struct stat status = {};
    if (stat(folder.c_str(), &status) != 0)
        return std::nullopt;
    return ChangeNotification::Kind { folder, status.st_dev, status.st_ino, events };
}

// Empty, with errno telling why the watch failed.
std::shared_ptr<ChangeNotification> closed_with_error(int descriptor)
{
    const int error = errno;
    close(descriptor);
    errno = error;
    return nullptr;
}

unsigned events_of(DWORD filter)
{
    unsigned events = ALWAYS_WATCHED;
    if (filter & FILE_NOTIFY_CHANGE_FILE_NAME)
        events |= IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
    if (filter & (FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE))
        events |= IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE;
    return events;
}

}

std::shared_ptr<ChangeNotification> ChangeNotification::watch(
    const std::filesystem::path& folder, DWORD filter)
{
    // Looked at before the watch is set, so that a folder that replaces it meanwhile passes for a change.
    const std::optional<Kind> kind = kind_of(folder, events_of(filter) | IN_ONLYDIR);
    if (!kind)
        return nullptr;
    // What an idle watch saw before it was taken over is no news to its new owner.
    if (const std::optional<int> idle = take_idle_watch(*kind)) {
        auto notification = std::shared_ptr<ChangeNotification>(new ChangeNotification(*kind, *idle));
        if (notification->rearm())
            return notification;
    }
    const int descriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    if (inotify_add_watch(descriptor, folder.c_str(), kind->events) < 0)
        return closed_with_error(descriptor);
    // A folder above that moves or goes takes the name along, and says so on the same descriptor, so that a
    // glance at the watch needs no look at the folder. Without that word the watch could not be trusted, so
    // one that the host refuses, at its limit say, fails the whole. Looked at again after, so that nothing
    // slips between.
    for (std::filesystem::path above = folder; above.has_relative_path();) {
        above = above.parent_path();
        if (inotify_add_watch(descriptor, above.c_str(), ALWAYS_WATCHED | IN_ONLYDIR | IN_MASK_ADD) < 0)
            return closed_with_error(descriptor);
    }
    auto notification = std::shared_ptr<ChangeNotification>(new ChangeNotification(*kind, descriptor));
    notification->still_watches_its_folder();
    return notification;
}

bool ChangeNotification::is_out_of_watches(int host_error)
{
    return host_error == EMFILE || host_error == ENFILE || host_error == ENOSPC || host_error == ENOMEM;
}

ChangeNotification::ChangeNotification(Kind kind, int descriptor)
    : kind(std::move(kind))
    , descriptor(descriptor)
{
}

ChangeNotification::~ChangeNotification()
{
    if (is_dead)
        close(descriptor);
    else
        keep_idle_watch(std::move(kind), descriptor);
}

bool ChangeNotification::wait(std::optional<int> milliseconds) const
{
    if (is_dead)
        return true;
    // A signal cuts the poll short, and the wait then goes on for the time that is left.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds.value_or(0));
    pollfd source = { descriptor, POLLIN, 0 };
    for (int limit = milliseconds.value_or(-1);;) {
        const int ready = poll(&source, 1, limit);
        if (ready >= 0 || errno != EINTR)
            return ready > 0;
        if (milliseconds) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            limit = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
        }
    }
}

bool ChangeNotification::still_watches_its_folder()
{
    if (!is_dead && kind_of(kind.folder, kind.events) != kind)
        is_dead = true;
    return !is_dead;
}

bool ChangeNotification::rearm()
{
    alignas(inotify_event) char events[EVENT_BUFFER_SIZE];
    for (ssize_t size; (size = read(descriptor, events, sizeof(events))) > 0;) {
        for (ssize_t at = 0; at < size;) {
            const auto& event = *reinterpret_cast<const inotify_event*>(events + at);
            if (event.mask & (ALWAYS_WATCHED | IN_IGNORED | IN_Q_OVERFLOW))
                is_dead = true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
        }
    }
    return still_watches_its_folder();
}

}

using namespace platform;

HANDLE FindFirstChangeNotification(LPCWSTR folder, BOOL watch_subtree, DWORD filter)
{
    if (watch_subtree || !(filter & FILE_NOTIFY_CHANGE_ANY))
        return fail(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    auto notification = ChangeNotification::watch(to_host_path(name_view(folder)), filter);
    if (!notification) {
        const int error = errno;
        return fail(
            ChangeNotification::is_out_of_watches(error) ? ERROR_NO_SYSTEM_RESOURCES : device_error(error),
            INVALID_HANDLE_VALUE);
    }
    return open_handle(std::move(notification));
}

BOOL FindNextChangeNotification(HANDLE handle)
{
    const auto notification = object_behind<ChangeNotification>(handle);
    if (!notification)
        return fail(ERROR_INVALID_HANDLE);
    return notification->rearm() ? TRUE : fail(ERROR_FILE_NOT_FOUND);
}

BOOL FindCloseChangeNotification(HANDLE notification)
{
    if (!object_behind<ChangeNotification>(notification))
        return fail(ERROR_INVALID_HANDLE);
    return CloseHandle(notification);
}

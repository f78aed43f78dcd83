#include "system/change_notification.h"

#include "platform/files.h"
#include "system/device_path.h"
#include "system/failure.h"
#include "system/names.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace platform {

namespace {

// A folder that goes or is replaced takes the watch along, which must then count as a change.
constexpr unsigned ALWAYS_WATCHED = IN_DELETE_SELF | IN_MOVE_SELF;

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
    const int descriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    auto notification = std::shared_ptr<ChangeNotification>(new ChangeNotification(descriptor));
    if (inotify_add_watch(descriptor, folder.c_str(), events_of(filter) | IN_ONLYDIR) < 0)
        return nullptr;
    return notification;
}

ChangeNotification::ChangeNotification(int descriptor)
    : descriptor(descriptor)
{
}

ChangeNotification::~ChangeNotification()
{
    close(descriptor);
}

bool ChangeNotification::wait(std::optional<int> milliseconds) const
{
    pollfd source = { descriptor, POLLIN, 0 };
    return poll(&source, 1, milliseconds.value_or(-1)) > 0;
}

}

using namespace platform;

HANDLE FindFirstChangeNotification(LPCWSTR folder, BOOL watch_subtree, DWORD filter)
{
    if (watch_subtree || !(filter & FILE_NOTIFY_CHANGE_ANY))
        return fail(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    auto notification = ChangeNotification::watch(to_host_path(name_view(folder)), filter);
    if (!notification)
        return fail(device_error(errno), INVALID_HANDLE_VALUE);
    return open_handle(std::move(notification));
}

BOOL FindCloseChangeNotification(HANDLE notification)
{
    if (!object_behind<ChangeNotification>(notification))
        return fail(ERROR_INVALID_HANDLE);
    return CloseHandle(notification);
}

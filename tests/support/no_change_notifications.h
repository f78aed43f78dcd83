// A process that the host refuses change notifications, as it does once a user has as many as its limits
// allow, or any further reading of a folder, to show that nothing searches one. Or one that the host refuses
// the detailed look at a file, as some container filters do, or whose readings of folders it counts.
#pragma once

#include <cerrno>

namespace tarvesk::test {

// From now on the host refuses this process, and those that it starts, every new change notification, with
// the answer that it gives at its limit. There is no undoing it, so call it in a process forked for the
// purpose. False when the host does not let a process take this on itself.
bool refuse_change_notifications();

// As above, but the host reaches its limit only after the first watch of each notification: it refuses the
// watches that are added to one it already keeps. Or, with another answer, it refuses them for another
// cause, such as a folder above that this user may not read.
bool refuse_added_watches(int answer = ENOSPC);

// From now on the host ends this process at its first reading of a folder's entries.
bool end_at_the_next_folder_reading();

// From now on the host answers every statx with EPERM, and the older stat calls still work.
bool refuse_statx();

// From now on the host counts this process's readings of a folder's entries, each at its opening. The count
// is kept by a thread of its own, which lives as long as the process.
bool count_folder_readings();
int folder_readings_so_far();

}

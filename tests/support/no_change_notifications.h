// A process that the host refuses change notifications, as it does once a user has as many as its limits
// allow.
#pragma once

namespace tarvesk::test {

// From now on the host refuses this process, and those that it starts, every new change notification, with
// the answer that it gives at its limit. There is no undoing it, so call it in a process forked for the
// purpose. False when the host does not let a process take this on itself.
bool refuse_change_notifications();

}

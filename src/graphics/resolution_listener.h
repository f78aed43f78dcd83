// Base class of whatever caches measurements that a turn of the screen makes stale.
#pragma once

#include <list>

namespace tarvesk {

// An object is listed from its construction to its destruction.
class ResolutionListener {
public:
    ResolutionListener(const ResolutionListener&) = delete;
    ResolutionListener& operator=(const ResolutionListener&) = delete;

    virtual void resolution_changed() = 0;

    // Oldest first, so that fonts have forgotten their widths before the widgets measure again.
    static void notify_all();

protected:
    ResolutionListener();
    ~ResolutionListener();

private:
    std::list<ResolutionListener*>::iterator list_entry;
};

}

// An active object: work that is started on the user-interface thread, may be completed on any thread,
// and has its RunL called back on the user-interface thread. It needs the process's CActiveScheduler.
#pragma once

#include "core/non_copyable.h"

namespace tarvesk {

class CActive : NonCopyable {
public:
    CActive();

    // It is fatal to destroy an object that is still active.
    virtual ~CActive();

    bool is_active() const { return active; }

    void set_active();

    // Any thread may call this.
    void complete();

    // Stops the work and waits until it has stopped. RunL is not called.
    void cancel();

private:
    friend class CActiveScheduler;

    virtual void RunL() = 0;

    // Must lead to complete(), or cancel waits for ever.
    virtual void DoCancel() = 0;

    bool active = false;
    int id; // Names the object in fatal errors.
};

}

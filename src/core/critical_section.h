// A lock between the threads of a process.
#pragma once

#include "core/non_copyable.h"
#include "platform/synchronization.h"

namespace tarvesk {

class CriticalSection : NonCopyable {
public:
    // Holds the lock until the end of its scope.
    class Guard : NonCopyable {
    public:
        explicit Guard(CriticalSection& section)
            : section(section)
        {
            section.enter();
        }
        ~Guard() { section.leave(); }

    private:
        CriticalSection& section;
    };

    CriticalSection() { InitializeCriticalSection(&section); }
    ~CriticalSection() { DeleteCriticalSection(&section); }

    void enter() { EnterCriticalSection(&section); }
    void leave() { LeaveCriticalSection(&section); }

private:
    CRITICAL_SECTION section;
};

}

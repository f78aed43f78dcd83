// Runs completed active objects and serves all timers, through the messages of a hidden window. Only
// `notify` may be called from another thread than the one that made the scheduler. Misuse is fatal.
#pragma once

#include "core/singleton.h"
#include "platform/types.h"

#include <memory>
#include <string_view>

namespace tarvesk {

class CActive;
class TimerActive;
struct CActiveSchedulerImpl;

class CActiveScheduler final : public Singleton<CActiveScheduler> {
public:
    // The hidden window's class is named after the application's.
    CActiveScheduler(std::u16string_view application_class, HINSTANCE module);
    ~CActiveScheduler();

    void set_active(CActive& object);
    void notify(CActive& object);
    void cancel(CActive& object);

    // Sets the timer active and completes it when it is due.
    void start_timer(TimerActive& timer);

    // Runs every completed object in the order of completion, also those completed meanwhile.
    void process_actives();

    // Completes the timers that are due and sets the window timer for the next one.
    void process_timers();

private:
    CActive* take_next_pending();
    bool take_pending(CActive& object);
    void set_inactive(CActive& object);

    std::unique_ptr<CActiveSchedulerImpl> impl;
};

}

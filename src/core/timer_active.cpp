#include "core/timer_active.h"

#include "core/active_scheduler.h"
#include "core/timer.h"
#include "platform/system.h"

namespace tarvesk {

TimerActive::TimerActive(Timer& owner)
    : owner(owner)
{
}

void TimerActive::start(int milliseconds)
{
    cancel();
    due = GetTickCount() + std::max(milliseconds, 0);
    CActiveScheduler::instance()->start_timer(*this);
}

void TimerActive::RunL()
{
    owner.listener().on_timer(owner);
}

void TimerActive::DoCancel()
{
    due = GetTickCount();
    CActiveScheduler::instance()->process_timers();
}

}

#include "core/active_scheduler.h"

#include "core/atomic.h"
#include "core/critical_section.h"
#include "core/timer_active.h"
#include "core/unique_handle.h"
#include "core/window_class.h"
#include "platform/system.h"

#include <list>

namespace tarvesk {

struct CActiveSchedulerImpl {
    CActiveSchedulerImpl(std::u16string class_name, HINSTANCE module)
        : window_class(std::move(class_name), module)
    {
    }

    CriticalSection lock;
    int active_counter = 0;
    std::list<CActive*> pending; // Guarded by the lock.
    std::list<TimerActive*> timers;
    WindowClass window_class;
    UniqueHandle<HWND, DestroyWindow> window;
};

namespace {

constexpr UINT WM_ACTIVE_COMPLETED = WM_USER + 5;
constexpr UINT WINDOW_TIMER = 1;

LRESULT scheduler_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_ACTIVE_COMPLETED)
        CActiveScheduler::instance()->process_actives();
    else if (message == WM_TIMER)
        CActiveScheduler::instance()->process_timers();
    return DefWindowProc(window, message, wparam, lparam);
}

}

CActiveScheduler::CActiveScheduler(std::u16string_view application_class, HINSTANCE module)
    : impl(std::make_unique<CActiveSchedulerImpl>(make_text(u"CActive", application_class), module))
{
    impl->window_class.register_with(scheduler_window_proc, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
    const char16_t* name = impl->window_class.name();
    impl->window.reset(CreateWindowEx(
        0, name, name, WS_POPUP, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr, nullptr, module, nullptr));
}

CActiveScheduler::~CActiveScheduler()
{
    if (impl->active_counter != 0) {
        fatal_error(u"",
            make_text("Some active objects still live while scheduler is terminating active_counter=",
                impl->active_counter));
    }
}

void CActiveScheduler::set_active(CActive& object)
{
    if (object.active)
        fatal_error(u"CActiveScheduler::set_active()", make_text("Object ", object.id, " is already active"));
    object.active = true;
    atomic_increment(&impl->active_counter);
}

void CActiveScheduler::set_inactive(CActive& object)
{
    object.active = false;
    atomic_decrement(&impl->active_counter);
}

void CActiveScheduler::notify(CActive& object)
{
    if (!object.active)
        fatal_error(u"CActiveScheduler::notify()", make_text("Active object ", object.id, " is not active"));
    const CriticalSection::Guard guard(impl->lock);
    impl->pending.push_back(&object);
    PostMessage(impl->window.get(), WM_ACTIVE_COMPLETED, 0, 0);
}

void CActiveScheduler::cancel(CActive& object)
{
    object.DoCancel();

    bool took_wake_up = false;
    MSG message;
    while (!take_pending(object)) {
        if (!GetMessage(&message, impl->window.get(), WM_ACTIVE_COMPLETED, WM_ACTIVE_COMPLETED)) {
            // The request to quit was meant for the program's own loop.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        took_wake_up = true;
    }
    // The wake-up may have been another object's.
    if (took_wake_up)
        PostMessage(impl->window.get(), WM_ACTIVE_COMPLETED, 0, 0);
}

bool CActiveScheduler::take_pending(CActive& object)
{
    const CriticalSection::Guard guard(impl->lock);
    if (impl->pending.remove(&object) == 0)
        return false;
    set_inactive(object);
    return true;
}

CActive* CActiveScheduler::take_next_pending()
{
    const CriticalSection::Guard guard(impl->lock);
    if (impl->pending.empty())
        return nullptr;
    CActive* object = impl->pending.front();
    impl->pending.pop_front();
    return object;
}

void CActiveScheduler::process_actives()
{
    while (CActive* object = take_next_pending()) {
        if (!object->active) {
            fatal_error(u"CActiveScheduler::process_actives()",
                make_text("Active object ", object->id, " is not marked active"));
        }
        set_inactive(*object);
        object->RunL();
    }
}

void CActiveScheduler::start_timer(TimerActive& timer)
{
    set_active(timer);
    impl->timers.push_back(&timer);
    process_timers();
}

void CActiveScheduler::process_timers()
{
    KillTimer(impl->window.get(), WINDOW_TIMER);
    const DWORD now = GetTickCount();

    // No distance counts as no timer: a timer that waits alone must fire however far off it is.
    int next = std::numeric_limits<int>::max();
    for (auto timer = impl->timers.begin(); timer != impl->timers.end();) {
        const int remaining = (*timer)->remaining(now);
        if (remaining < 1) {
            notify(**timer);
            timer = impl->timers.erase(timer);
        } else {
            next = std::min(next, remaining);
            ++timer;
        }
    }
    if (!impl->timers.empty())
        SetTimer(impl->window.get(), WINDOW_TIMER, next, nullptr);
}

}

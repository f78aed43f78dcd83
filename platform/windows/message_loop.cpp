/*
 * Decides which message a program gets next. Termination comes first, then posted messages, the
 * exit code from `PostQuitMessage`, input, painting and timers. `PeekMessage` makes one pass
 * through these sources, and `GetMessage` repeats it, waiting on the screen between passes.
 */
#include "platform/system.h"
#include "windows/desktop.h"
#include "windows/painting.h"
#include "windows/screen_events.h"

namespace platform {

namespace {

std::optional<MSG> next_posted(const MessageFilter& filter, bool remove)
{
    std::deque<MSG>& posted = desktop().posted;
    const std::lock_guard lock(desktop().posting);
    // WM_QUIT gets past every filter. Messages ahead of the match that the filter rejects keep
    // their places.
    const auto entry = std::find_if(posted.begin(), posted.end(),
        [&](const MSG& message) { return message.message == WM_QUIT || filter.accepts(message); });
    if (entry == posted.end())
        return std::nullopt;
    const MSG message = *entry;
    if (remove)
        posted.erase(entry);
    return message;
}

MSG quit_message(int exit_code)
{
    return { nullptr, WM_QUIT, static_cast<WPARAM>(exit_code), 0, GetTickCount() };
}

std::optional<MSG> next_timer(const MessageFilter& filter, bool remove)
{
    if (!filter.accepts(WM_TIMER))
        return std::nullopt;
    const DWORD now = GetTickCount();
    const auto timer = desktop().timers.most_overdue(filter.window, now, remove);
    if (!timer)
        return std::nullopt;
    return MSG { timer->window, WM_TIMER, timer->id, 0, now };
}

std::optional<MSG> next_unposted(const MessageFilter& filter, bool remove)
{
    if (auto input = next_input(filter, remove))
        return input;
    // Takes no `remove`: a paint message is not stored, and its window stays due until
    // `BeginPaint` clears the invalid area.
    if (auto paint = next_paint(filter))
        return paint;
    return next_timer(filter, remove);
}

std::optional<MSG> next_message(const MessageFilter& filter, bool remove)
{
    Desktop& state = desktop();
    // Comes first, so that events reported now can be answered in this same call.
    if (state.screen)
        state.screen->report_events();
    // The flag is not reset here, so nested loops each get their own WM_QUIT and can end one after
    // the other.
    if (state.terminating)
        return quit_message(0);
    if (auto posted = next_posted(filter, remove))
        return posted;
    // Waits until no posted message matches, then ignores the filter. Peeking leaves the code in
    // place; removal clears it, so the quit is delivered once.
    if (const std::optional<int> exit_code = state.exit_code) {
        if (remove)
            state.exit_code.reset();
        return quit_message(*exit_code);
    }
    return next_unposted(filter, remove);
}

}

void report_termination()
{
    desktop().terminating = true;
}

bool dispatch_next_message()
{
    // Goes past `next_message`, so a pending exit code or termination stays for the program's own
    // loop.
    std::optional<MSG> message = next_posted({}, true);
    if (!message)
        message = next_unposted({}, true);
    if (!message)
        return false;
    TranslateMessage(&*message);
    DispatchMessage(&*message);
    return true;
}

std::optional<DWORD> time_to_next_timer()
{
    return desktop().timers.time_to_next(nullptr, GetTickCount());
}

}

using namespace platform;

BOOL GetMessage(MSG* message, HWND window, UINT first, UINT last)
{
    if (!message)
        return FALSE;
    const MessageFilter filter = { window, first, last };
    while (!PeekMessage(message, window, first, last, PM_REMOVE)) {
        // Nothing can ever come without a screen, or for a window that has gone.
        Screen* screen = desktop().screen;
        // Answering with WM_QUIT ends a loop that would otherwise wait forever.
        if (!screen || (window && !find_window(window))) {
            *message = quit_message(0);
            break;
        }
        const bool wants_timers = filter.accepts(WM_TIMER);
        // The next timer limits the wait only if the filter lets WM_TIMER through; waking for it
        // would otherwise be pointless.
        screen->wait(wants_timers ? desktop().timers.time_to_next(window, GetTickCount()) : std::nullopt);
    }
    return message->message != WM_QUIT;
}

BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT flags)
{
    if (!message)
        return FALSE;
    const std::optional<MSG> next = next_message({ window, first, last }, flags & PM_REMOVE);
    if (next)
        *message = *next;
    return next.has_value();
}

LRESULT DispatchMessage(const MSG* message)
{
    return message ? SendMessage(message->hwnd, message->message, message->wParam, message->lParam) : 0;
}

void PostQuitMessage(int exit_code)
{
    // A second call before the quit is retrieved replaces the first code.
    desktop().exit_code = exit_code;
}

UINT SetTimer(HWND window, UINT id, UINT milliseconds, std::nullptr_t)
{
    if (!find_window(window))
        return 0;
    desktop().timers.set({ window, id, milliseconds, GetTickCount() });
    // Zero means failure, so a timer with id 0 is reported as 1, although it is stored under 0.
    return std::max<UINT>(id, 1);
}

BOOL KillTimer(HWND window, UINT id)
{
    return desktop().timers.remove(window, id);
}

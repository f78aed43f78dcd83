#include "platform/system.h"
#include "windows/desktop.h"
#include "windows/focus.h"
#include "windows/screen_events.h"

namespace platform {

namespace {

// Asks another process for SetForegroundWindow. No window procedure sees it.
constexpr UINT WM_COMEFORWARD = 0x0381;

// The receiver of these would take a number from another process for an address.
bool carries_address(UINT message)
{
    return message == WM_CREATE || message == WM_SETTEXT || message == WM_GETTEXT || message == WM_COPYDATA;
}

}

void receive_posted(const MSG& message)
{
    if (!carries_address(message.message))
        PostMessage(message.hwnd, message.message, message.wParam, message.lParam);
}

LRESULT receive_sent(const MSG& message, const COPYDATASTRUCT* data)
{
    if (data)
        return SendMessage(message.hwnd, WM_COPYDATA, message.wParam, reinterpret_cast<LPARAM>(data));
    if (message.message == WM_COMEFORWARD)
        return SetForegroundWindow(message.hwnd);
    if (carries_address(message.message))
        return 0;
    return SendMessage(message.hwnd, message.message, message.wParam, message.lParam);
}

}

using namespace platform;

BOOL PostMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    Desktop& state = desktop();
    const MSG posted = { window, message, wparam, lparam, GetTickCount() };
    const std::lock_guard lock(state.posting);
    if (Peers* peers = peers_for(window))
        return peers->post(posted);
    if (!find_window(window))
        return FALSE;
    state.posted.push_back(posted);
    state.screen->wake();
    return TRUE;
}

LRESULT SendMessage(HWND handle, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (Peers* peers = peers_for(handle))
        return peers->send({ handle, message, wparam, lparam });
    const Window* window = find_window(handle);
    return window ? window->window_class.procedure(handle, message, wparam, lparam) : 0;
}

BOOL SetForegroundWindow(HWND handle)
{
    if (peers_for(handle))
        return SendMessage(handle, WM_COMEFORWARD, 0, 0) != 0;
    Window* window = find_window(handle);
    if (!window)
        return FALSE;
    activate(top_level_of(*window).handle);
    return TRUE;
}

/*
 * Keeps the handles of the active top-level window, the focus and the capture on the desktop, and
 * sends the messages that announce a change. Activation runs from `activate` through
 * `change_active` to `change_focus`, which gets the window that `last_focus` remembers. Each
 * handle is stored before anything is sent, so a handler sees the new state and may change it
 * again. Code that goes on after a message therefore compares the desktop with its own target or
 * looks windows up afresh.
 */
#include "windows/focus.h"

#include "windows/desktop.h"
#include "windows/placement.h"
#include "windows/screen_events.h"
#include "windows/shell_support.h"

#include <utility>

namespace platform {

namespace {

bool can_be_active(const Window* window)
{
    return window && !window->parent && !window->dying && is_visible(*window) && can_take_focus(*window);
}

// Here and in `change_active` a handler may make another change, which then has the last word.
void change_focus(HWND window)
{
    // If focus goes from A to B and A's WM_KILLFOCUS handler sets it to C, the nested call sends B
    // WM_KILLFOCUS and C WM_SETFOCUS. Back here the focus is no longer B, so B gets no
    // WM_SETFOCUS.
    HWND previous = std::exchange(desktop().focus, window);
    if (previous == window)
        return;
    SendMessage(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (desktop().focus == window)
        SendMessage(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    for (HWND handle : handles_within(desktop().top_levels)) {
        const Window* watcher = find_window(handle);
        if (watcher && watcher->watches_focus && desktop().focus == window)
            SendMessage(handle, WM_FOCUSCHANGED, reinterpret_cast<WPARAM>(window),
                reinterpret_cast<LPARAM>(previous));
    }
}

void change_active(HWND top_level)
{
    HWND previous = std::exchange(desktop().active, top_level);
    if (previous != top_level) {
        SendMessage(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(top_level));
        if (desktop().active == top_level)
            SendMessage(top_level, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
    }
    // Read from the desktop again, as the handlers above may have activated another window or
    // destroyed this one.
    Window* active = find_window(desktop().active);
    change_focus(active ? focus_within(*active) : nullptr);
}

// Tries the owner first, then the other top-level windows from the top down. With no candidate,
// both the activation and the focus become null.
void activate_successor_of(const Window& window)
{
    if (can_be_active(find_window(window.owner)))
        return activate(window.owner);
    for (const Window* other : top_levels_from_above()) {
        if (other != &window && can_be_active(other))
            return activate(other->handle);
    }
    change_active(nullptr);
}

}

void activate(HWND top_level)
{
    Window* window = find_window(top_level);
    if (!can_be_active(window))
        return;
    raise(*window);
    window->frame->take_focus();
    change_active(top_level);
}

HWND focus_within(Window& top_level)
{
    return is_within(find_window(top_level.last_focus), top_level) ? top_level.last_focus : top_level.handle;
}

void withdraw_input_from(HWND handle)
{
    if (const Window* window = find_window(handle);
        window && is_within(find_window(desktop().capture), *window))
        ReleaseCapture();

    // Looked up a second time, because the WM_CAPTURECHANGED handler may have destroyed the
    // window.
    Window* window = find_window(handle);
    if (!window)
        return;
    Window& top_level = top_level_of(*window);
    // Hiding a panel that contains the remembered window hands the memory to the panel's parent,
    // which `focus_within` then finds below.
    if (window->parent && is_within(find_window(top_level.last_focus), *window))
        top_level.last_focus = window->parent->handle;
    if (top_level.handle != desktop().active)
        return;
    if (window->parent)
        change_focus(focus_within(top_level));
    else
        activate_successor_of(top_level);
}

void report_focus(HWND top_level)
{
    change_active(can_be_active(find_window(top_level)) ? top_level : nullptr);
}

bool override_key(HWND handle, BYTE virtual_key, bool overridden)
{
    Window* window = find_window(handle);
    if (window)
        window->overridden_keys[virtual_key] = overridden;
    return window;
}

bool watch_focus(HWND handle)
{
    Window* window = find_window(handle);
    if (window)
        window->watches_focus = true;
    return window;
}

}

using namespace platform;

HWND SetFocus(HWND handle)
{
    HWND previous = desktop().focus;
    Window* window = find_window(handle);
    if (!window || window->dying || !can_take_focus(*window))
        return nullptr;
    Window& top_level = top_level_of(*window);
    // Stored before the activation, which reads it to place the focus. If `activate` refuses, say
    // for a hidden window, it still counts the next time that window becomes active.
    top_level.last_focus = handle;
    if (top_level.handle == desktop().active)
        change_focus(handle);
    else
        activate(top_level.handle);
    return previous;
}

HWND GetFocus()
{
    return desktop().focus;
}

HWND SetCapture(HWND handle)
{
    if (handle && !find_window(handle))
        return nullptr;
    HWND previous = std::exchange(desktop().capture, handle);
    if (previous != handle)
        SendMessage(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(handle));
    return previous;
}

BOOL ReleaseCapture()
{
    SetCapture(nullptr);
    return TRUE;
}

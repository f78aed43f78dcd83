/*
 * Maintains the window tree, the stacking order, and the position and visibility of windows. A
 * top-level window has a frame and a picture of its visible part, which `renew_picture` rebuilds
 * when its place changes; a child has neither, so uncovering what lies beneath it means
 * invalidating the parent. In the desktop's list a raised window goes to the end. Calls that send
 * messages come late or are followed by a fresh lookup, since handlers may move or destroy
 * windows.
 */
#include "windows/placement.h"

#include "windows/desktop.h"
#include "windows/focus.h"
#include "windows/painting.h"
#include "windows/screen_events.h"
#include "windows/shell_support.h"

#include <utility>

namespace platform {

namespace {

// Depends on `parent`, so `link` sets that field before using the list and `unlink` clears it
// afterwards.
std::vector<Window*>& siblings_of(const Window& window)
{
    return window.parent ? window.parent->children : desktop().top_levels;
}

// Gives a top-level window the picture that fits its place. Whatever it has not painted shows what is on the
// screen there now; what it has painted moves along with it.
void renew_picture(Window& window, int dx = 0, int dy = 0)
{
    const RECT area = is_visible(window) ? intersection(window.rect, screen_rect()) : RECT {};
    // The area alone is not enough: on a screen 240 wide, a window from -50 to 300 that moves by
    // 10 still covers 0 to 240, but its contents have shifted.
    if (area == window.picture.area() && dx == 0 && dy == 0)
        return;

    PixelBuffer picture(area);
    if (is_empty(area)) {
        // Once hidden, the old pixels are worthless, and the next showing starts from the
        // screen's.
        window.painted = false;
    } else {
        // The screen's pixels go in first, then the shifted old picture covers the part where both
        // overlap.
        desktop().screen->read(area, picture.at(area.left, area.top), picture.stride());
        window.picture.move_by(dx, dy);
        if (window.painted)
            window.picture.copy_to(picture);
    }
    window.picture = std::move(picture);
    window.frame->follow_picture();
}

void show(Window& window)
{
    if (window.dying)
        return;
    // A window that is already shown is not invalidated again, only raised and activated.
    if (!(window.style & WS_VISIBLE)) {
        window.style |= WS_VISIBLE;
        invalidate_tree(window, screen_rect_of(window));
    }
    if (window.parent)
        return;
    raise(window);
    renew_picture(window);
    // Comes last, because its messages may destroy the window.
    activate(window.handle);
}

void hide(Window& window)
{
    window.style &= ~WS_VISIBLE;
    if (window.parent)
        invalidate_tree(*window.parent, screen_rect_of(window));
    else
        renew_picture(window);
}

// Writes the rectangle that `of` finds for the window; FALSE for a stale handle or a null rectangle.
BOOL copy_rect(HWND handle, RECT* rect, RECT (*of)(const Window&))
{
    const Window* window = find_window(handle);
    if (!window || !rect)
        return FALSE;
    *rect = of(*window);
    return TRUE;
}

}

RECT window_rect_from(int x, int y, int width, int height)
{
    // Sizes end up in 0 to 32767 and positions in -32767 to 32767, so a width of 40000 becomes
    // 32767 and -5 becomes 0. Edges then cannot overflow, and a size fits the 16-bit halves of
    // WM_SIZE.
    constexpr int LIMIT = INT16_MAX;
    const RECT rect = { 0, 0, std::clamp(width, 0, LIMIT), std::clamp(height, 0, LIMIT) };
    return moved_by(rect, std::clamp(x, -LIMIT, LIMIT), std::clamp(y, -LIMIT, LIMIT));
}

void link(Window& window, Window* parent)
{
    window.parent = parent;
    siblings_of(window).push_back(&window);
    if (parent)
        return;
    const Bitmap* icon = desktop().icons.find(window.window_class.icon);
    // Uses the handle, the class and the picture, so those have to be set before a top-level
    // window is linked.
    window.frame =
        desktop().screen->create_frame({ window.handle, window.window_class.name, icon, window.picture });
    window.frame->set_title(window.title);
}

void unlink(Window& window)
{
    // Hidden while `parent` is still known, so that a child's parent is told to repaint the place.
    if (window.style & WS_VISIBLE)
        hide(window);
    std::erase(siblings_of(window), &window);
    window.frame.reset();
    window.parent = nullptr;
    window.owner = nullptr;
}

void raise(Window& top_level)
{
    std::vector<Window*>& top_levels = desktop().top_levels;
    std::erase(top_levels, &top_level);
    // A copy, since the recursion reorders the list itself. With A owning D, raising A in the
    // order A, B, D gives B, D, A and then B, A, D: owned windows end up above their owner.
    const std::vector<Window*> others = top_levels;
    top_levels.push_back(&top_level);
    top_level.frame->raise(layer_of(top_level));
    for (Window* other : others) {
        if (other->owner == top_level.handle)
            raise(*other);
    }
}

void send_size(const Window& window)
{
    SendMessage(window.handle, WM_SIZE, 0, MAKELONG(width_of(window.rect), height_of(window.rect)));
}

bool set_full_screen(HWND handle, bool full_screen)
{
    Window* window = find_window(handle);
    if (!window || window->parent)
        return false;
    // Only a real change raises the window, which hands its layer to the frame anew.
    if (std::exchange(window->full_screen, full_screen) != full_screen)
        raise(*window);
    return true;
}

void report_new_size()
{
    // Handles are collected first and messages sent last: handlers may destroy or reorder windows,
    // and by then every picture fits the new screen.
    std::vector<HWND> handles;
    for (Window* window : desktop().top_levels) {
        renew_picture(*window);
        invalidate_tree(*window, window->rect);
        handles.push_back(window->handle);
    }
    for (HWND handle : handles)
        SendMessage(handle, WM_SETTINGCHANGE, SETTINGCHANGE_RESET, 0);
}

}

using namespace platform;

BOOL ShowWindow(HWND handle, int command)
{
    Window* window = find_window(handle);
    if (!window)
        return FALSE;
    const bool was_shown = window->style & WS_VISIBLE;
    if (command != SW_HIDE) {
        show(*window);
    } else if (was_shown) {
        hide(*window);
        // Follows `hide`, so that the search for a successor no longer regards this window as a
        // candidate.
        withdraw_input_from(handle);
    }
    return was_shown;
}

BOOL MoveWindow(HWND handle, int x, int y, int width, int height, BOOL repaint)
{
    Window* window = find_window(handle);
    if (!window)
        return FALSE;
    const RECT old_size = client_rect_of(*window);
    const RECT from = screen_rect_of(*window);
    window->rect = window_rect_from(x, y, width, height);
    const RECT to = screen_rect_of(*window);
    if (to == from)
        return TRUE;

    // The distance moved lets pixels that are already painted travel with the window.
    if (!window->parent)
        renew_picture(*window, to.left - from.left, to.top - from.top);
    if (repaint && is_visible(*window)) {
        invalidate_tree(*window, to);
        // A child leaves a gap at its old place, which the parent and the siblings there have to
        // paint.
        if (window->parent)
            invalidate_tree(*window->parent, from);
    }
    // A mere move sends no WM_SIZE.
    if (client_rect_of(*window) != old_size)
        send_size(*window);
    return TRUE;
}

// The window keeps the numbers of its position, which now count from the new parent or the screen.
HWND SetParent(HWND handle, HWND parent_handle)
{
    const auto is_allowed = [&] {
        const Window* window = find_window(handle);
        const Window* parent = find_window(parent_handle);
        if (!window || window->dying)
            return false;
        // A parent inside the window itself would close the tree into a loop. A null parent is
        // allowed and makes the window top-level.
        return !parent_handle || (parent && !parent->dying && !is_within(parent, *window));
    };
    if (!is_allowed())
        return nullptr;
    HWND previous = GetParent(handle);
    const bool was_shown = ShowWindow(handle, SW_HIDE);
    withdraw_input_from(handle);
    // Checked again, because hiding and withdrawing input send messages whose handlers may have
    // destroyed either window or moved the parent into this one.
    if (!is_allowed())
        return nullptr;

    Window& window = *find_window(handle);
    // Also drops the frame and the owner; `link` creates a new frame if the window becomes
    // top-level.
    unlink(window);
    link(window, find_window(parent_handle));
    if (was_shown)
        show(window);
    return previous;
}

BOOL IsWindowVisible(HWND handle)
{
    const Window* window = find_window(handle);
    return window && is_visible(*window);
}

BOOL GetClientRect(HWND handle, RECT* rect)
{
    return copy_rect(handle, rect, client_rect_of);
}

BOOL GetWindowRect(HWND handle, RECT* rect)
{
    return copy_rect(handle, rect, screen_rect_of);
}

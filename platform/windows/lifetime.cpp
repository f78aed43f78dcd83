/*
 * Creates and destroys windows. Creation registers a window, links it into the tree and only then
 * sends WM_CREATE; destruction marks it as dying, hides it, takes the input away, sends
 * WM_DESTROY, and removes its dependants before the window itself. Handlers run in between and may
 * destroy windows, so both paths keep the handle and look the window up again.
 */
#include "windows/desktop.h"
#include "windows/focus.h"
#include "windows/placement.h"

namespace platform {

namespace {

constexpr LRESULT CREATION_REFUSED = -1;

RECT initial_rect(int x, int y, int width, int height)
{
    // A default x overrides y as well, and a default width overrides the height: on a 240 by 320
    // screen, the size becomes 240 by 320 whatever height was given.
    if (x == CW_USEDEFAULT)
        x = y = 0;
    if (width == CW_USEDEFAULT)
        return window_rect_from(x, y, width_of(screen_rect()), height_of(screen_rect()));
    return window_rect_from(x, y, width, height);
}

Window& add_window(std::unique_ptr<Window> window)
{
    Window& added = *window;
    const std::lock_guard lock(desktop().posting);
    added.handle = desktop().windows.add(std::move(window));
    return added;
}

// Children are left only when their own destruction is under way further up the stack.
void remove_window(Window& window)
{
    // Ends because `unlink` takes each child out of this list.
    while (!window.children.empty())
        remove_window(*window.children.back());
    unlink(window);

    Desktop& state = desktop();
    HWND handle = window.handle;
    // A handler may have given these back during destruction. They are cleared silently, as the
    // window is past receiving messages.
    for (HWND* role : { &state.active, &state.focus, &state.capture }) {
        if (*role == handle)
            *role = nullptr;
    }
    state.timers.remove_all(handle);
    // One lock covers both steps, so that its holder never finds the window gone with messages for
    // it still queued.
    const std::lock_guard lock(state.posting);
    std::erase_if(state.posted, [&](const MSG& message) { return message.hwnd == handle; });
    state.windows.take(handle);
}

// Looks afresh each time, since destroying one window may destroy or move others.
void destroy_dependants_of(HWND handle)
{
    for (HWND other : handles_within(desktop().top_levels)) {
        const Window* window = find_window(other);
        if (window && (window->parent ? window->parent->handle : window->owner) == handle)
            DestroyWindow(other);
    }
}

}

}

using namespace platform;

HWND CreateWindowEx(DWORD extended_style, LPCWSTR class_name, LPCWSTR title, DWORD style, int x, int y,
    int width, int height, HWND parent_handle, HMENU id, HINSTANCE, void* creation_data)
{
    Desktop& state = desktop();
    const auto window_class = class_name ? state.classes.find(class_name) : state.classes.end();
    Window* parent = find_window(parent_handle);
    const bool is_child = style & WS_CHILD;
    if (!state.screen || window_class == state.classes.end())
        return nullptr;
    // A child needs a live parent. A top-level window may have none, but a parent that is named
    // has to exist.
    if ((is_child || parent_handle) && (!parent || parent->dying))
        return nullptr;

    Window& window = add_window(std::make_unique<Window>());
    window.window_class = window_class->second;
    window.title = title ? title : u"";
    // Shown only at the end: WM_CREATE runs while the window is hidden, and `ShowWindow` then sees
    // a real change and invalidates it.
    window.style = style & ~WS_VISIBLE;
    window.extended_style = extended_style;
    window.id = reinterpret_cast<LPARAM>(id);
    window.rect = initial_rect(x, y, width, height);
    window.owner = parent && !is_child ? top_level_of(*parent).handle : nullptr;
    link(window, is_child ? parent : nullptr);

    HWND handle = window.handle;
    CREATESTRUCT creation = { creation_data };
    if (SendMessage(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&creation)) == CREATION_REFUSED)
        DestroyWindow(handle);
    if (const Window* created = find_window(handle))
        send_size(*created);
    if (style & WS_VISIBLE)
        ShowWindow(handle, SW_SHOW);
    return find_window(handle) ? handle : nullptr;
}

BOOL DestroyWindow(HWND handle)
{
    Window* window = find_window(handle);
    if (!window || window->dying)
        return FALSE;
    // Set before any message goes out: a nested `DestroyWindow` returns FALSE, and the window can
    // no longer be shown or focused.
    window->dying = true;

    // No WM_CAPTURECHANGED: it would end a press in an object that is already taking itself apart.
    if (is_within(find_window(desktop().capture), *window))
        desktop().capture = nullptr;
    ShowWindow(handle, SW_HIDE);
    // `ShowWindow` does this only for a window that was shown, so a hidden one needs it here.
    withdraw_input_from(handle);

    SendMessage(handle, WM_DESTROY, 0, 0);
    destroy_dependants_of(handle);
    // The window may be gone already, for instance if a handler destroyed its parent.
    if (Window* remains = find_window(handle))
        remove_window(*remains);
    return TRUE;
}

/*
 * Reads and changes the attributes of windows, lists and finds top-level windows, and gives the
 * default answers to messages. A window of this process is looked up in the desktop's table, while
 * the names of another process's window come from the screen's peers. Titles of own windows are
 * read and set by message, so the window's procedure has a say, and DefWindowProc does the actual
 * work on the stored title.
 */
#include "windows/desktop.h"

#include <utility>

namespace platform {

namespace {

// Answers the number of characters copied, without the terminator.
int copy_text(std::u16string_view text, LPWSTR buffer, int capacity)
{
    // Without room for the terminator nothing is written. Otherwise at most capacity - 1 units are
    // copied: a title of 10 in a buffer of 5 gives 4 and the terminator.
    if (!buffer || capacity < 1)
        return 0;
    const std::size_t length = text.copy(buffer, capacity - 1);
    buffer[length] = u'\0';
    return static_cast<int>(length);
}

// No value means that there is no such window, which is what IsWindow goes by.
std::optional<Peers::Names> names_of(HWND handle)
{
    if (Peers* peers = peers_for(handle))
        return peers->names_of(handle);
    const Window* window = find_window(handle);
    if (!window)
        return std::nullopt;
    return Peers::Names { window->window_class.name, window->title };
}

// Own windows come first, from above, then those of other processes. Handles are listed rather
// than pointers, since a window may be destroyed while a caller walks the list.
std::vector<HWND> all_top_levels()
{
    std::vector<HWND> handles;
    for (const Window* window : top_levels_from_above())
        handles.push_back(window->handle);
    if (Peers* peers = desktop().screen ? desktop().screen->peers() : nullptr) {
        const std::vector<HWND> foreign = peers->windows();
        handles.insert(handles.end(), foreign.begin(), foreign.end());
    }
    return handles;
}

void set_title(Window& window, LPCWSTR title)
{
    // A null title counts as an empty one.
    window.title = title ? title : u"";
    if (window.frame)
        window.frame->set_title(window.title);
}

}

}

using namespace platform;

LRESULT DefWindowProc(HWND handle, UINT message, WPARAM wparam, LPARAM lparam)
{
    Window* window = find_window(handle);
    if (!window)
        return 0;
    switch (message) {
    case WM_PAINT:
        window->invalid = {};
        return 0;
    case WM_CLOSE:
        // The window may be gone after this call, so its pointer must not be used again.
        DestroyWindow(handle);
        return 0;
    case WM_SETTEXT:
        set_title(*window, reinterpret_cast<LPCWSTR>(lparam));
        return TRUE;
    case WM_GETTEXT:
        return copy_text(window->title, reinterpret_cast<LPWSTR>(lparam), static_cast<int>(wparam));
    case WM_GETTEXTLENGTH:
        return std::ssize(window->title);
    default:
        return 0;
    }
}

BOOL IsWindow(HWND window)
{
    return names_of(window).has_value();
}

// Nothing disables a window.
BOOL IsWindowEnabled(HWND window)
{
    return IsWindow(window);
}

HWND GetParent(HWND handle)
{
    const Window* window = find_window(handle);
    // A top-level window answers null, as a stale handle does; its owner is not reported here.
    return window && window->parent ? window->parent->handle : nullptr;
}

LPARAM GetWindowLong(HWND handle, int index)
{
    const Window* window = find_window(handle);
    if (!window)
        return 0;
    switch (index) {
    case GWL_STYLE:
        return window->style;
    case GWL_ID:
        return window->id;
    case GWL_USERDATA:
        return window->user_data;
    default:
        return 0;
    }
}

// Only the user data can be changed.
LPARAM SetWindowLong(HWND handle, int index, LPARAM value)
{
    Window* window = find_window(handle);
    // Answers the previous value, so 0 can mean that it was 0 as well as that nothing was changed.
    return window && index == GWL_USERDATA ? std::exchange(window->user_data, value) : 0;
}

int GetClassName(HWND window, LPWSTR name, int capacity)
{
    return copy_text(names_of(window).value_or(Peers::Names {}).class_name, name, capacity);
}

BOOL SetWindowText(HWND window, LPCWSTR text)
{
    return find_window(window) && SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

int GetWindowText(HWND window, LPWSTR text, int capacity)
{
    // A foreign window, or a buffer without room, goes to copy_text instead, which answers 0 for
    // the latter.
    if (find_window(window) && text && capacity > 0)
        return static_cast<int>(SendMessage(window, WM_GETTEXT, capacity, reinterpret_cast<LPARAM>(text)));
    return copy_text(names_of(window).value_or(Peers::Names {}).title, text, capacity);
}

int GetWindowTextLength(HWND window)
{
    // The terminator is not counted, so a buffer for the text needs one unit more.
    return find_window(window) ? static_cast<int>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM parameter)
{
    if (!callback)
        return FALSE;
    for (HWND window : all_top_levels()) {
        // An earlier callback may have destroyed this window, so it is checked again. A callback
        // that answers FALSE ends the walk and makes the result FALSE.
        if (IsWindow(window) && !callback(window, parameter))
            return FALSE;
    }
    return TRUE;
}

HWND FindWindow(LPCWSTR class_name, LPCWSTR title)
{
    for (HWND window : all_top_levels()) {
        const std::optional<Peers::Names> names = names_of(window);
        // A null class name or title matches any. Other names must match exactly, in letter case
        // too, and the first match in the list wins.
        if (names && (!class_name || names->class_name == class_name) && (!title || names->title == title))
            return window;
    }
    return nullptr;
}

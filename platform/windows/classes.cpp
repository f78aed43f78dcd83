/*
 * Keeps window classes by name in the desktop's table, and loads icons and the cursor. Built-in
 * classes get there through BuiltInClass and stay; those from RegisterClass can be removed once no
 * window uses them.
 */
#include "windows/desktop.h"
#include "windows/shell_support.h"

namespace platform {

BuiltInClass::BuiltInClass(LPCWSTR name, WNDPROC procedure)
{
    // Replaces an entry of the same name, which RegisterClass does not.
    desktop().classes[name] = { .name = name, .procedure = procedure, .built_in = true };
}

}

using namespace platform;

BOOL RegisterClass(const WNDCLASS* window_class)
{
    if (!window_class || !window_class->lpszClassName || !window_class->lpfnWndProc)
        return FALSE;
    const WindowClass entry = { window_class->lpszClassName, window_class->lpfnWndProc, window_class->hIcon };
    // An existing entry is left alone, so a name already taken, even by a built-in class, answers
    // FALSE.
    return desktop().classes.emplace(entry.name, entry).second;
}

BOOL UnregisterClass(LPCWSTR name, HINSTANCE)
{
    auto& classes = desktop().classes;
    const auto entry = name ? classes.find(name) : classes.end();
    if (entry == classes.end() || entry->second.built_in)
        return FALSE;
    // Child windows count too, so the search goes through all levels.
    for (HWND window : handles_within(desktop().top_levels)) {
        if (find_window(window)->window_class.name == name)
            return FALSE;
    }
    classes.erase(entry);
    return TRUE;
}

HICON LoadIcon(HINSTANCE module, LPCWSTR resource)
{
    std::unique_ptr<Bitmap> icon = read_bitmap_resource(module, ResourceType::Icon, resource);
    return icon ? desktop().icons.add(std::move(icon)) : nullptr;
}

// The screen has one pointer shape, the arrow, so a cursor's number can serve as its handle.
HCURSOR LoadCursor(HINSTANCE module, LPCWSTR resource)
{
    const auto id = reinterpret_cast<std::uintptr_t>(resource);
    return !module && id == IDC_ARROW ? reinterpret_cast<HCURSOR>(id) : nullptr;
}

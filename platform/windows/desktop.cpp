/*
 * Holds the state that the window functions share, and answers questions about windows' order and
 * the screen's measurements from it. Attaching a screen clears the last exit code; detaching it
 * destroys the windows and drops the program's classes and input. While there is no screen, fixed
 * defaults stand in for its size and resolution.
 */
#include "windows/desktop.h"

#include "platform/display_kit.h"
#include "system/immortal.h"
#include "windows/screen_events.h"

namespace platform {

namespace {

constexpr SIZE DEFAULT_SCREEN_SIZE = { 240, 320 };

// Hands the messages of the program's windows to the default procedure, so that destroying them no
// longer runs the program's code.
void silence_program_windows()
{
    for (HWND handle : handles_within(desktop().top_levels)) {
        WindowClass& window_class = find_window(handle)->window_class;
        if (!window_class.built_in)
            window_class.procedure = DefWindowProc;
    }
}

}

Desktop& desktop()
{

    return immortal<Desktop>();
}

Window* find_window(HWND window)
{
    return desktop().windows.find(window);
}

Peers* peers_for(HWND window)
{
    const bool foreign = reinterpret_cast<std::uintptr_t>(window) & Peers::HANDLE_MARK;
    return foreign && desktop().screen ? desktop().screen->peers() : nullptr;
}

Layer layer_of(const Window& top_level)
{
    // A window that cannot take the focus is topmost as well, whatever its owner.
    if ((top_level.extended_style & WS_EX_TOPMOST) || !can_take_focus(top_level))
        return Layer::Topmost;
    const Layer own = top_level.full_screen ? Layer::FullScreen : Layer::Ordinary;
    const Window* owner = find_window(top_level.owner);
    // Climbs the chain of owners, so an ordinary window owned by a topmost one counts as topmost.
    return owner ? std::max(own, layer_of(*owner)) : own;
}

std::vector<Window*> top_levels_from_above()
{
    // The list has the last raised window at its end, so it is reversed; the stable sort then
    // keeps that order within each layer.
    std::vector<Window*> windows(desktop().top_levels.rbegin(), desktop().top_levels.rend());
    std::stable_sort(windows.begin(), windows.end(),
        [](const Window* a, const Window* b) { return layer_of(*a) > layer_of(*b); });
    return windows;
}

std::vector<HWND> handles_within(const std::vector<Window*>& windows)
{
    std::vector<HWND> handles;
    for (const Window* window : windows) {
        handles.push_back(window->handle);
        // Goes depth first: A with a child B, followed by C, gives A, B, C.
        const std::vector<HWND> below = handles_within(window->children);
        handles.insert(handles.end(), below.begin(), below.end());
    }
    return handles;
}

RECT screen_rect()
{
    const SIZE size = desktop().screen ? desktop().screen->size() : DEFAULT_SCREEN_SIZE;
    return { 0, 0, size.cx, size.cy };
}

void attach_screen(Screen& screen)
{
    Desktop& state = desktop();
    state.exit_code.reset();
    const std::lock_guard lock(state.posting);
    state.screen = &screen;
}

void detach_screen()
{
    Desktop& state = desktop();
    // Must precede the destruction below, which would otherwise send messages to the program's
    // procedures.
    silence_program_windows();
    for (HWND window : handles_within(state.top_levels))
        DestroyWindow(window);
    // Built-in classes stay, as attaching a screen does not register them again.
    std::erase_if(state.classes, [](const auto& entry) { return !entry.second.built_in; });
    state.input.clear();
    state.untranslated_key = {};
    state.terminating = false;

    // Taken only now, because destroying windows changes the table that this lock guards, and a
    // std::mutex cannot be locked twice by one thread.
    const std::lock_guard lock(state.posting);
    state.screen = nullptr;
}

}

using namespace platform;

int GetSystemMetrics(int index)
{
    if (index == SM_CXSCREEN)
        return width_of(screen_rect());
    return index == SM_CYSCREEN ? height_of(screen_rect()) : 0;
}

// The device context is ignored: the answers are the screen's for any of them.
int GetDeviceCaps(HDC, int index)
{
    switch (index) {
    case HORZRES:
        return width_of(screen_rect());
    case VERTRES:
        return height_of(screen_rect());
    case LOGPIXELSY:
        return desktop().screen ? desktop().screen->dpi() : DEFAULT_DPI;
    default:
        return 0;
    }
}

int get_display_rotation()
{
    // A screen of 320 x 240 answers 1; one of 240 x 320, or a square one, answers 0.
    return width_of(screen_rect()) > height_of(screen_rect()) ? 1 : 0;
}

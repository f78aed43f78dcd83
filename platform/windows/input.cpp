/*
 * Queues stylus and key events as the screen reports them and turns them into window messages on
 * retrieval. `message_for` picks the receiver from the capture, the stylus position, key overrides
 * and the focus as they are at that moment, so an earlier message can still redirect a later
 * event. A key press keeps its character until `TranslateMessage` posts it as WM_CHAR. The
 * remaining functions pass artificial keys to the screen.
 */
#include "windows/input.h"

#include "platform/keys.h"
#include "platform/system.h"
#include "windows/desktop.h"
#include "windows/focus.h"
#include "windows/screen_events.h"

#include <utility>

namespace platform {

namespace {

constexpr LPARAM ONE_KEYSTROKE = 1;

void queue(Input input)
{
    // Stamped here, so that the message tells when the event was queued and not when it was
    // retrieved.
    input.time = GetTickCount();
    desktop().input.push_back(input);
}

Window* window_under_stylus(const Input& input)
{
    // An event that names a top-level window never falls through to another one: if that window is
    // hidden or gone, there is no target.
    if (input.top_level) {
        Window* top_level = find_window(input.top_level);
        return top_level && is_visible(*top_level) ? &descendant_at(*top_level, input.point) : nullptr;
    }
    for (Window* top_level : top_levels_from_above()) {
        if (contains(top_level->picture.area(), input.point))
            return &descendant_at(*top_level, input.point);
    }
    return nullptr;
}

std::optional<MSG> stylus_message(const Input& input)
{
    // The capture wins over the position, even when the stylus is outside the window that holds
    // it.
    const Window* target = desktop().capture ? find_window(desktop().capture) : window_under_stylus(input);
    if (!target)
        return std::nullopt;
    const RECT rect = screen_rect_of(*target);
    // Counts from the target's corner and may be negative under capture: x = 5 with the window's
    // left at 20 gives -15, held as 0xFFF1 in the low word.
    const LPARAM point = MAKELONG(input.point.x - rect.left, input.point.y - rect.top);
    return MSG { target->handle, input.message, 0, point, input.time };
}

// Searches the window before its children, depth first, and takes the first match. Neither focus
// nor visibility matters.
const Window* overrider_of(BYTE virtual_key, const Window& window)
{
    if (window.overridden_keys[virtual_key])
        return &window;
    for (const Window* child : window.children) {
        if (const Window* overrider = overrider_of(virtual_key, *child))
            return overrider;
    }
    return nullptr;
}

MSG key_message(const Input& input, Window& top_level)
{
    HWND focus = focus_within(top_level);
    if (input.message == WM_CHAR)
        return { focus, WM_CHAR, input.character, ONE_KEYSTROKE, input.time };

    const bool up = input.message == WM_KEYUP;
    // An overridden key goes to its overrider as WM_HOTKEY instead of to the focus. Characters
    // have been dealt with above, so they are never diverted.
    if (const Window* overrider = overrider_of(input.virtual_key, top_level)) {
        const LPARAM key = MAKELONG(up ? MOD_KEYUP : 0, input.virtual_key);
        return { overrider->handle, WM_HOTKEY, input.virtual_key, key, input.time };
    }
    // A first press carries only the count of one; repeats and releases also say that the key was
    // down before.
    const LPARAM details = ONE_KEYSTROKE | (up || input.repeated ? KEY_WAS_DOWN : 0);
    return { focus, input.message, input.virtual_key, details, input.time };
}

std::optional<MSG> message_for(const Input& input)
{
    if (input.message == WM_LBUTTONDOWN || input.message == WM_MOUSEMOVE || input.message == WM_LBUTTONUP)
        return stylus_message(input);
    Window* top_level = find_window(input.top_level ? input.top_level : desktop().active);
    if (!top_level || !can_take_focus(*top_level))
        return std::nullopt;
    // These concern the whole window, so they bypass the focus and the overrides.
    if (input.message == WM_CLOSE || input.message == WM_HELP)
        return MSG { top_level->handle, input.message, 0, 0, input.time };
    return key_message(input, *top_level);
}

void note_removal(const Input& input, const MSG& message)
{
    // Tests the message and not the event: a press that became WM_HOTKEY leaves no character to
    // translate.
    if (message.message == WM_KEYDOWN)
        desktop().untranslated_key = input;
    if (message.message != WM_LBUTTONDOWN)
        return;
    HWND top_level = top_level_of(*find_window(message.hwnd)).handle;
    if (top_level != desktop().active)
        activate(top_level);
}

}

std::optional<MSG> next_input(const MessageFilter& filter, bool remove)
{
    std::deque<Input>& events = desktop().input;
    // An event whose message the filter rejects stays in its place. One without a receiver is
    // erased once it is at the front, even when `remove` is false.
    for (auto event = events.begin(); event != events.end();) {
        const Input input = *event;
        const std::optional<MSG> message = message_for(input);
        if (message && filter.accepts(*message)) {
            if (remove) {
                // Erased before `note_removal`, whose activation sends messages; a handler that
                // retrieves input would otherwise meet the same event again.
                events.erase(event);
                note_removal(input, *message);
            }
            return message;
        }
        // An event behind others may yet get a window, if one of those sets the capture or the focus.
        event = !message && event == events.begin() ? events.erase(event) : event + 1;
    }
    return std::nullopt;
}

void report_stylus(HWND top_level, UINT message, POINT screen_point)
{
    queue({ .top_level = top_level, .message = message, .point = screen_point });
}

void report_key_down(HWND top_level, BYTE virtual_key, char16_t character, bool repeated)
{
    queue({ .top_level = top_level,
        .message = WM_KEYDOWN,
        .virtual_key = virtual_key,
        .character = character,
        .repeated = repeated });
}

void report_key_up(HWND top_level, BYTE virtual_key)
{
    queue({ .top_level = top_level, .message = WM_KEYUP, .virtual_key = virtual_key });
}

void report_character(HWND top_level, char16_t character)
{
    queue({ .top_level = top_level, .message = WM_CHAR, .character = character });
}

void report_request(HWND top_level, UINT message)
{
    queue({ .top_level = top_level, .message = message });
}

}

using namespace platform;

BOOL TranslateMessage(const MSG* message)
{
    Input& key = desktop().untranslated_key;
    if (!message || message->message != WM_KEYDOWN || message->wParam != key.virtual_key || !key.character)
        return FALSE;
    // Taking the character out lets one press yield at most one WM_CHAR. Posted messages are
    // retrieved ahead of input, so it arrives before the next key.
    return PostMessage(message->hwnd, WM_CHAR, std::exchange(key.character, 0), message->lParam);
}

void keybd_event(BYTE virtual_key, BYTE, DWORD flags, DWORD)
{
    if (Screen* screen = desktop().screen)
        screen->send_key(virtual_key, !(flags & KEYEVENTF_KEYUP));
}

BOOL PostKeybdMessage(
    HWND window, UINT, UINT key_flags, UINT count, const UINT* shift_states, const UINT* characters)
{
    Screen* screen = desktop().screen;
    // Only a null window is accepted, and the arrays may be null only when the count is zero.
    if (!screen || window || (count > 0 && (!shift_states || !characters)))
        return FALSE;
    // A release succeeds without sending anything, because characters belong to the press.
    if (!(key_flags & KeyStateDownFlag))
        return TRUE;
    for (UINT i = 0; i < count; ++i) {
        if (!(shift_states[i] & KeyShiftNoCharacterFlag))
            screen->send_character(static_cast<char16_t>(characters[i]));
    }
    return TRUE;
}

std::optional<std::u16string> platform::why_keys_cannot_be_sent()
{
    Screen* screen = desktop().screen;
    return screen ? screen->why_keys_cannot_be_sent() : std::nullopt;
}

// Types into the focused X window through XTest, whatever the server's keymap, group and Caps Lock.
//
// The keymap and the modifier state are read once and then followed through the keyboard extension's
// events, so that a key costs no round trip to the server. A symbol that no key gives is put on an unused
// keycode and left there: clients look a keycode up when they get round to its event, so a binding that was
// undone at once would be gone by then. When the unused keycodes run out, the binding that has rested
// longest gives way, once it has rested long enough. Until then the keys wait in order, and the caller's
// thread goes on.
#pragma once

#include "platform/types.h"
#include "screen_x11/keymap.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace platform {

class KeyInjector {
public:
    using Clock = std::chrono::steady_clock;

    // The display must outlive the injector. Once `is_lost` says that Xlib has lost the connection, nothing
    // more is sent. On a server without XTest nothing is sent.
    KeyInjector(Display* display, std::function<bool()> is_lost);

    // Goes on sending what waits for a while and drops the rest, then releases the keys that are still down
    // and gives the borrowed keycodes back. Once the connection is lost, it only drops what waits.
    ~KeyInjector();
    KeyInjector(const KeyInjector&) = delete;
    KeyInjector& operator=(const KeyInjector&) = delete;

    // False on a server without XTest, to which nothing is sent.
    static bool can_send(Display* display);

    // Both send the key and flush the connection, unless earlier keys still wait; then the key waits behind
    // them for `resume`.
    void send_key(BYTE virtual_key, bool down);

    // A high surrogate waits for the low one that follows it.
    void send_character(char16_t character);

    // Takes the keyboard extension's news of the keymap and the modifiers. False for any other event.
    bool on_event(const XEvent& event);

    // Sends the keys whose time has come.
    void resume();

    // When `resume` has something to send; nothing while no key waits.
    std::optional<Clock::time_point> next_resumption() const;

private:
    struct Action {
        enum class Kind { Press, Release, Type };
        Kind kind;
        BYTE virtual_key = 0;
        KeySym symbol = 0;
    };

    // A stroke, or the moment before which none can be had.
    struct Found {
        std::optional<Keymap::Stroke> stroke;
        std::optional<Clock::time_point> wait_until;
    };

    void send_or_queue(Action action);
    void take_news();
    void drop_waiting();
    std::size_t waiting_keys() const;
    Keymap* current_keymap();
    void take_state_news(const XkbStateNotifyEvent& news);
    std::optional<Clock::time_point> perform(const Action& action);
    std::optional<Clock::time_point> press(BYTE virtual_key);
    void release(BYTE virtual_key);
    std::optional<Clock::time_point> type(KeySym symbol);
    std::optional<Clock::time_point> switch_taken_in_at();
    Found usable_stroke(Keymap& map, KeySym symbol, bool may_add_shift);
    Found lend_stroke(Keymap& map, KeySym symbol, bool may_add_shift);
    Clock::time_point last_used(const Keymap& map, Keymap::Stroke stroke) const;
    void fake_key(KeyCode code, bool down, bool held);
    void give_keycodes_back();

    Display* display;
    std::function<bool()> is_lost;
    bool has_xtest;
    int xkb_event_base = -1;
    std::optional<Keymap> keymap;
    bool keymap_stale = true;
    bool state_stale = true;
    // Request numbers, which the server's events carry too: that of the latest key of this injector's own
    // that can change the modifiers, and that as of which the state is known.
    unsigned long own_state_change = 0;
    unsigned long state_known_at = 0;
    // The first request of the latest read of the whole map, and when that read turned the server from
    // another keyboard to XTest's.
    unsigned long map_read_at = 0;
    std::optional<Clock::time_point> switched_at;
    bool front_waited_for_switch = false; // Whether the first key that waits has waited for a turn already.
    std::set<KeyCode> own_changes; // Lent keycodes whose news has not come back yet.
    std::deque<Action> waiting;
    std::optional<Clock::time_point> resumption;
    char16_t high_surrogate = 0;
    std::map<BYTE, KeyCode> keys_down;
    std::map<std::pair<KeyCode, int>, Clock::time_point> last_use; // By borrowed keycode and level.
    std::map<KeyCode, Clock::time_point> settled_at; // Lent keycodes that must not be used yet.
};

}

// Types into the focused X window through XTest, whatever the server's keymap, group and Caps Lock.
//
// A symbol that no key gives is put on an unused keycode and left there: clients look a keycode up when
// they get round to its event, so a binding that was undone at once would be gone by then. When the
// unused keycodes run out, the binding that has rested longest gives way.
#pragma once

#include "platform/types.h"
#include "screen_x11/keymap.h"

#include <chrono>
#include <map>
#include <utility>

namespace platform {

class KeyInjector {
public:
    // The display must outlive the injector. On a server without XTest nothing is sent.
    explicit KeyInjector(Display* display);

    // Releases the keys that are still down and gives the borrowed keycodes back.
    ~KeyInjector();
    KeyInjector(const KeyInjector&) = delete;
    KeyInjector& operator=(const KeyInjector&) = delete;

    // Both have flushed the connection when they return. Reading the keymap may move events from the
    // connection into the display's queue.
    void send_key(BYTE virtual_key, bool down);

    // A high surrogate waits for the low one that follows it.
    void send_character(char16_t character);

private:
    using Clock = std::chrono::steady_clock;

    std::optional<Keymap> read_keymap() const;
    void press(BYTE virtual_key);
    void release(BYTE virtual_key);
    void type(KeySym symbol);
    std::optional<Keymap::Stroke> find_or_borrow(Keymap& keymap, KeySym symbol, bool may_add_shift);
    void give_keycodes_back();

    Display* display;
    bool has_xtest;
    char16_t high_surrogate = 0;
    std::map<BYTE, KeyCode> keys_down;
    std::map<std::pair<KeyCode, int>, Clock::time_point> last_use; // By borrowed keycode and level.
};

}

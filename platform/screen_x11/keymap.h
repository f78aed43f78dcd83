// The X server's keymap and modifier state at one moment: which key gives a symbol, and the lending of
// unused keycodes to symbols that no key gives.
//
// A borrowed keycode holds two unrelated symbols and is marked in the keymap itself. So no record of it
// can go stale when somebody loads another keymap, and what a killed process borrowed is found again.
#pragma once

#include <X11/XKBlib.h>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace platform {

// Xlib translates key events by a copy of the map of its own. It reads the copy at the first look-up and
// only then asks for the news of changes, so a change in between would never reach it: a keycode that
// another program lends at that moment, or a turn to another keyboard's map. This asks for that news ahead
// of any look-up.
void follow_keymap_changes(Display* display);

class Keymap {
public:
    // A key, and whether Shift has to be pressed around it on top of the modifiers in effect.
    struct Stroke {
        KeyCode code = 0;
        bool add_shift = false;
    };

    // Reads the map that applies to keys sent through XTest. Its first request makes the server show that
    // map, and when that is a turn from another keyboard's, every client takes in the whole map again.
    // Empty when the server lacks XKB.
    static std::optional<Keymap> read(Display* display);

    // The modifiers and the group as the server has them now, as a key event carries them.
    static std::optional<unsigned> read_state(Display* display);
    static unsigned state_of(unsigned modifiers, unsigned group)
    {
        return XkbBuildCoreState(modifiers, group);
    }
    void set_state(unsigned new_state);

    // Whether the server's keymap has the symbol on the key now. A round trip.
    static bool server_gives(Display* display, KeyCode code, KeySym symbol);

    // The server's own key that shows the symbol in the active group when no modifier is in effect.
    std::optional<KeyCode> key_labelled(KeySym symbol) const;

    // A stroke that gives exactly this symbol as things stand.
    std::optional<Stroke> stroke_for(KeySym symbol, bool may_add_shift) const;

    // The strokes on unused and borrowed keycodes, which `lend` can give any meaning.
    std::vector<Stroke> lendable_strokes(bool may_add_shift) const;

    // The core keyboard's own number, which its news carries.
    int device() const { return device_; }

    bool is_borrowed(KeyCode code) const;
    bool is_modifier(KeyCode code) const { return description->map->modmap[code] != 0; }
    bool shift_in_effect() const { return (state & ShiftMask) != 0; }

    // Which of its two symbols the stroke picks on a borrowed keycode.
    int level_of(Stroke stroke) const;

    void lend(Stroke stroke, KeySym symbol);
    void return_borrowed_keys();

private:
    // Which stroke gives each symbol and which key shows it, worked out once for the map and state at hand.
    struct Index {
        std::unordered_map<KeySym, Stroke> plain_strokes;
        std::unordered_map<KeySym, Stroke> shifted_strokes;
        std::unordered_map<KeySym, KeyCode> labels;
    };

    struct FreeDescription {
        void operator()(XkbDescPtr description) const { XkbFreeKeyboard(description, 0, True); }
    };

    Keymap(Display* display, XkbDescPtr description, unsigned state);

    const Index& index() const;
    std::vector<Stroke> all_strokes(bool may_add_shift) const;
    KeySym symbol_of(Stroke stroke) const;
    bool is_unused(KeyCode code) const;
    void upload(KeyCode code);

    Display* display;
    std::unique_ptr<XkbDescRec, FreeDescription> description;
    int device_;
    unsigned state; // The modifiers and the group, as a key event carries them.
    mutable std::optional<Index> index_;
};

}

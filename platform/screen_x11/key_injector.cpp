#include "screen_x11/key_injector.h"

#include "screen_x11/virtual_keys.h"
#include "system/surrogates.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <thread>

namespace platform {

namespace {

// How long a client is given to look up a key before the keycode may change its meaning.
constexpr std::chrono::milliseconds LOOK_UP_TIME { 250 };

// NoSymbol for the control characters that have no key.
KeySym keysym_of_character(char32_t character)
{
    constexpr KeySym UNICODE_KEYSYMS = 0x01000000;
    if (character == '\n')
        return XK_Return;
    if (character == VK_BACK || character == VK_TAB || character == VK_RETURN || character == VK_ESCAPE)
        return keysym_of(static_cast<BYTE>(character));
    if (character < XK_space || (character > XK_asciitilde && character < XK_nobreakspace))
        return NoSymbol;
    return character <= XK_ydiaeresis ? character : UNICODE_KEYSYMS | character;
}

KeySym capital_of(KeySym symbol)
{
    KeySym lower = NoSymbol;
    KeySym upper = NoSymbol;
    XConvertCase(symbol, &lower, &upper);
    return upper;
}

bool supports_xtest(Display* display)
{
    int unused = 0;
    return XTestQueryExtension(display, &unused, &unused, &unused, &unused);
}

void fake_key(Display* display, KeyCode code, bool down)
{
    XTestFakeKeyEvent(display, code, down, CurrentTime);
}

}

KeyInjector::KeyInjector(Display* display)
    : display(display)
    , has_xtest(supports_xtest(display))
{
}

KeyInjector::~KeyInjector()
{
    while (!keys_down.empty())
        release(keys_down.begin()->first);
    give_keycodes_back();
    XSync(display, False);
}

void KeyInjector::send_key(BYTE virtual_key, bool down)
{
    if (down)
        press(virtual_key);
    else
        release(virtual_key);
    XFlush(display);
}

void KeyInjector::send_character(char16_t character)
{
    const char16_t high = std::exchange(high_surrogate, 0);
    if (!is_surrogate(character))
        type(keysym_of_character(character));
    else if (!is_low_surrogate(character))
        high_surrogate = character;
    else if (high != 0)
        type(keysym_of_character(combine_surrogates(high, character)));
    XFlush(display);
}

// The map is read for every key, which takes a small part of a millisecond and cannot miss a change.
std::optional<Keymap> KeyInjector::read_keymap() const
{
    return has_xtest ? Keymap::read(display) : std::nullopt;
}

void KeyInjector::press(BYTE virtual_key)
{
    const KeySym symbol = keysym_of(virtual_key);
    std::optional<Keymap> keymap = read_keymap();
    if (symbol == NoSymbol || !keymap)
        return;

    std::optional<KeyCode> code = keymap->key_labelled(symbol);
    if (!code) {
        // Adding Shift would make another combination of it.
        const KeySym shown = keymap->shift_in_effect() ? capital_of(symbol) : symbol;
        const std::optional<Keymap::Stroke> stroke = find_or_borrow(*keymap, shown, false);
        if (!stroke)
            return;
        code = stroke->code;
    }
    release(virtual_key);
    keys_down[virtual_key] = *code;
    fake_key(display, *code, true);
}

void KeyInjector::release(BYTE virtual_key)
{
    if (const auto key = keys_down.extract(virtual_key))
        fake_key(display, key.mapped(), false);
}

void KeyInjector::type(KeySym symbol)
{
    std::optional<Keymap> keymap = read_keymap();
    if (symbol == NoSymbol || !keymap)
        return;
    const std::optional<KeyCode> shift = keymap->key_labelled(XK_Shift_L);
    const std::optional<Keymap::Stroke> stroke = find_or_borrow(*keymap, symbol, shift.has_value());
    if (!stroke)
        return;

    const bool add_shift = shift && stroke->add_shift;
    if (add_shift)
        fake_key(display, *shift, true);
    fake_key(display, stroke->code, true);
    fake_key(display, stroke->code, false);
    if (add_shift)
        fake_key(display, *shift, false);
}

std::optional<Keymap::Stroke> KeyInjector::find_or_borrow(Keymap& keymap, KeySym symbol, bool may_add_shift)
{
    const auto used_at = [&](Keymap::Stroke stroke) -> Clock::time_point& {
        return last_use[{ stroke.code, keymap.level_of(stroke) }];
    };

    std::optional<Keymap::Stroke> stroke = keymap.stroke_for(symbol, may_add_shift);
    if (!stroke) {
        const std::vector<Keymap::Stroke> candidates = keymap.lendable_strokes(may_add_shift);
        if (candidates.empty())
            return std::nullopt;
        stroke = *std::min_element(candidates.begin(), candidates.end(),
            [&](Keymap::Stroke a, Keymap::Stroke b) { return used_at(a) < used_at(b); });
        std::this_thread::sleep_until(used_at(*stroke) + LOOK_UP_TIME);
        keymap.lend(*stroke, symbol);
    }
    if (keymap.is_borrowed(stroke->code))
        used_at(*stroke) = Clock::now();
    return stroke;
}

void KeyInjector::give_keycodes_back()
{
    if (last_use.empty())
        return;
    XFlush(display);
    for (const auto& entry : last_use)
        std::this_thread::sleep_until(entry.second + LOOK_UP_TIME);
    if (std::optional<Keymap> keymap = read_keymap())
        keymap->return_borrowed_keys();
}

}

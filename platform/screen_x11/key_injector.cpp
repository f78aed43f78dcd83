#include "screen_x11/key_injector.h"

#include "screen_x11/virtual_keys.h"
#include "system/surrogates.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace platform {

namespace {

// How long a client is given to look up a key before the keycode may change its meaning.
constexpr std::chrono::milliseconds LOOK_UP_TIME { 250 };

// How long clients are given to take in a keycode's new meaning before it is used. Some translate keys by
// a keymap that another of their connections keeps, and so may meet the key before the news; a millisecond
// was seen to be enough even with every core busy, and this leaves room.
constexpr std::chrono::milliseconds SETTLING_TIME { 10 };

// How long clients are given to take in a whole map, as they do when the server turns from another keyboard
// to XTest's: longer than a single key takes.
constexpr std::chrono::milliseconds SWITCHING_TIME { 50 };

// How long an ending injector still tries to send what waits.
constexpr std::chrono::seconds LAST_SENDING_TIME { 2 };

// Whether request number `a` came before `b`, across the wrapping of the count.
bool precedes(unsigned long a, unsigned long b)
{
    return static_cast<long>(a - b) < 0;
}

// The modifiers that a caller holds around a key, and that belong to that key.
bool is_held_around_keys(BYTE virtual_key)
{
    return virtual_key == VK_SHIFT || virtual_key == VK_CONTROL || virtual_key == VK_MENU;
}

constexpr unsigned XKB_EVENTS = XkbNewKeyboardNotifyMask | XkbMapNotifyMask | XkbStateNotifyMask;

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

// The news of a change to the symbols of one key, such as lending makes.
bool is_lending(const XkbMapNotifyEvent& news)
{
    constexpr unsigned LENDING_CHANGES = XkbKeySymsMask | XkbKeyActionsMask;
    return (news.changed & ~LENDING_CHANGES) == 0 && news.num_key_syms == 1;
}

// -1 when the server lacks the keyboard extension.
int xkb_event_base_of(Display* display)
{
    int opcode = 0;
    int event_base = 0;
    int error_base = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &event_base, &error_base, &major, &minor))
        return -1;
    XkbSelectEvents(display, XkbUseCoreKbd, XKB_EVENTS, XKB_EVENTS);
    return event_base;
}

}

KeyInjector::KeyInjector(Display* display, std::function<bool()> is_lost)
    : display(display)
    , is_lost(std::move(is_lost))
    , has_xtest(can_send(display))
    , xkb_event_base(has_xtest ? xkb_event_base_of(display) : -1)
{
}

bool KeyInjector::can_send(Display* display)
{
    int unused = 0;
    return XTestQueryExtension(display, &unused, &unused, &unused, &unused);
}

KeyInjector::~KeyInjector()
{
    const Clock::time_point deadline = Clock::now() + LAST_SENDING_TIME;
    while (resumption && *resumption < deadline && !is_lost()) {
        std::this_thread::sleep_until(*resumption);
        resume();
    }
    drop_waiting();
    if (is_lost())
        return;
    while (!keys_down.empty())
        release(keys_down.begin()->first);
    give_keycodes_back();
    if (xkb_event_base >= 0)
        XkbSelectEvents(display, XkbUseCoreKbd, XKB_EVENTS, 0);
    XSync(display, False);
}

void KeyInjector::send_key(BYTE virtual_key, bool down)
{
    send_or_queue({ down ? Action::Kind::Press : Action::Kind::Release, virtual_key });
}

void KeyInjector::send_character(char16_t character)
{
    const char16_t high = std::exchange(high_surrogate, 0);
    if (!is_surrogate(character))
        send_or_queue({ Action::Kind::Type, 0, keysym_of_character(character) });
    else if (!is_low_surrogate(character))
        high_surrogate = character;
    else if (high != 0)
        send_or_queue({ Action::Kind::Type, 0, keysym_of_character(combine_surrogates(high, character)) });
}

bool KeyInjector::on_event(const XEvent& event)
{
    if (xkb_event_base < 0 || event.type != xkb_event_base)
        return false;
    const auto& news = reinterpret_cast<const XkbEvent&>(event);
    // The keyboards behind the core one report their own copies of the same changes.
    if (keymap && news.any.device != static_cast<unsigned>(keymap->device()))
        return true;
    switch (news.any.xkb_type) {
    case XkbStateNotify:
        take_state_news(news.state);
        break;
    case XkbNewKeyboardNotify:
        // The read of the map turned the server from another keyboard to XTest's, and so the map holds it.
        if (keymap && news.any.serial == map_read_at) {
            switched_at = Clock::now();
            break;
        }
        keymap_stale = true;
        break;
    case XkbMapNotify:
        // What this injector lent comes back as news that its own copy already holds.
        if (is_lending(news.map) && own_changes.erase(news.map.first_key_sym) > 0)
            break;
        keymap_stale = true;
        break;
    default:
        keymap_stale = true;
        break;
    }
    return true;
}

void KeyInjector::resume()
{
    if (resumption && Clock::now() < *resumption)
        return;
    resumption.reset();
    take_news();
    while (!waiting.empty() && !is_lost()) {
        resumption = perform(waiting.front());
        if (resumption)
            break;
        waiting.pop_front();
        front_waited_for_switch = false;
    }
    if (is_lost()) {
        drop_waiting();
        return;
    }
    XFlush(display);
}

std::optional<KeyInjector::Clock::time_point> KeyInjector::next_resumption() const
{
    return resumption;
}

void KeyInjector::send_or_queue(Action action)
{
    if (!has_xtest)
        return;
    waiting.push_back(action);
    if (!resumption)
        resume();
}

// News that has come in since the caller last looked is taken at once, without a round trip.
void KeyInjector::take_news()
{
    for (XEvent event;
         xkb_event_base >= 0 && !is_lost() && XCheckTypedEvent(display, xkb_event_base, &event);)
        on_event(event);
}

// Says how many, and never which: they may be a password.
void KeyInjector::drop_waiting()
{
    resumption.reset();
    front_waited_for_switch = false;
    if (waiting.empty())
        return;
    std::fprintf(stderr, "Dropped %zu waiting keys.\n", waiting_keys());
    waiting.clear();
}

// Keys as the user typed them: a press and its release make one key, a character makes one, and the modifiers
// held around a key belong to it; a modifier counts on its own only when no key comes while it is held. A key
// whose press went out is no longer waiting, for the end releases what is still down.
std::size_t KeyInjector::waiting_keys() const
{
    std::size_t keys = 0;
    std::map<BYTE, bool> held; // Modifiers pressed among the waiting, and whether a key came while they were.
    for (const Action& action : waiting) {
        const bool is_modifier = action.kind != Action::Kind::Type && is_held_around_keys(action.virtual_key);
        if (is_modifier && action.kind == Action::Kind::Press) {
            held.try_emplace(action.virtual_key, false);
        } else if (is_modifier) {
            const auto modifier = held.extract(action.virtual_key);
            keys += modifier && !modifier.mapped() ? 1 : 0;
        } else if (action.kind != Action::Kind::Release) {
            ++keys;
            for (auto& modifier : held)
                modifier.second = true;
        }
    }
    return keys + static_cast<std::size_t>(std::count_if(held.begin(), held.end(), [](const auto& modifier) {
        return !modifier.second;
    }));
}

// The whole map is read again only after news of a change that this injector did not make.
Keymap* KeyInjector::current_keymap()
{
    const unsigned long asked_at = NextRequest(display);
    if (!keymap || keymap_stale) {
        keymap = Keymap::read(display);
        keymap_stale = xkb_event_base < 0;
        state_stale = false;
        state_known_at = asked_at;
        own_changes.clear();
        map_read_at = asked_at;
        // The news of a turn from another keyboard that the read made is in by now.
        take_news();
    } else if (state_stale) {
        if (const std::optional<unsigned> state = Keymap::read_state(display)) {
            keymap->set_state(*state);
            state_known_at = asked_at;
        }
        state_stale = xkb_event_base < 0;
    }
    return keymap ? &*keymap : nullptr;
}

// The news of a Shift around a stroke may come in halves, and that of its press alone would say that Shift
// is held. So news counts only once it reflects every key of this injector's own that can change the
// state; before that, the server is asked for the state ahead of the next key, unless later news makes up.
void KeyInjector::take_state_news(const XkbStateNotifyEvent& news)
{
    if (!keymap || precedes(news.serial, state_known_at))
        return;
    if (precedes(news.serial, own_state_change)) {
        state_stale = true;
        return;
    }
    keymap->set_state(Keymap::state_of(news.mods, news.group));
    state_known_at = news.serial;
    state_stale = false;
}

std::optional<KeyInjector::Clock::time_point> KeyInjector::perform(const Action& action)
{
    switch (action.kind) {
    case Action::Kind::Press:
        return press(action.virtual_key);
    case Action::Kind::Release:
        release(action.virtual_key);
        return std::nullopt;
    case Action::Kind::Type:
        return type(action.symbol);
    }
    return std::nullopt;
}

std::optional<KeyInjector::Clock::time_point> KeyInjector::press(BYTE virtual_key)
{
    const KeySym symbol = keysym_of(virtual_key);
    Keymap* map = current_keymap();
    if (symbol == NoSymbol || !map)
        return std::nullopt;
    if (const auto switching = switch_taken_in_at())
        return switching;

    std::optional<KeyCode> code = map->key_labelled(symbol);
    if (!code) {
        // Adding Shift would make another combination of it.
        const KeySym shown = map->shift_in_effect() ? capital_of(symbol) : symbol;
        const Found found = usable_stroke(*map, shown, false);
        if (!found.stroke)
            return found.wait_until;
        code = found.stroke->code;
    }
    release(virtual_key);
    keys_down[virtual_key] = *code;
    fake_key(*code, true, true);
    return std::nullopt;
}

void KeyInjector::release(BYTE virtual_key)
{
    if (const auto key = keys_down.extract(virtual_key))
        fake_key(key.mapped(), false, true);
}

std::optional<KeyInjector::Clock::time_point> KeyInjector::type(KeySym symbol)
{
    Keymap* map = current_keymap();
    if (symbol == NoSymbol || !map)
        return std::nullopt;
    if (const auto switching = switch_taken_in_at())
        return switching;
    const std::optional<KeyCode> shift = map->key_labelled(XK_Shift_L);
    const Found found = usable_stroke(*map, symbol, shift.has_value());
    if (!found.stroke)
        return found.wait_until;

    const bool add_shift = shift && found.stroke->add_shift;
    if (add_shift)
        fake_key(*shift, true, false);
    fake_key(found.stroke->code, true, false);
    fake_key(found.stroke->code, false, false);
    if (add_shift)
        fake_key(*shift, false, false);
    return std::nullopt;
}

// When clients will have taken in the latest turn from another keyboard; nothing once they have. A key waits
// for that once: another keyboard in steady use turns the server away again within the wait, and so would
// hold it back for as long as it goes on, while the key's own press turns the server back by itself.
std::optional<KeyInjector::Clock::time_point> KeyInjector::switch_taken_in_at()
{
    if (switched_at && !front_waited_for_switch && Clock::now() < *switched_at + SWITCHING_TIME) {
        front_waited_for_switch = true;
        return *switched_at + SWITCHING_TIME;
    }
    switched_at.reset();
    return std::nullopt;
}

// A stroke that gives the symbol, the map's own or one lent for it, once clients may have taken it in.
KeyInjector::Found KeyInjector::usable_stroke(Keymap& map, KeySym symbol, bool may_add_shift)
{
    std::optional<Keymap::Stroke> stroke = map.stroke_for(symbol, may_add_shift);
    if (!stroke) {
        const Found lent = lend_stroke(map, symbol, may_add_shift);
        if (!lent.stroke)
            return lent;
        stroke = lent.stroke;
    }
    if (const auto settling = settled_at.find(stroke->code); settling != settled_at.end()) {
        if (Clock::now() < settling->second)
            return { std::nullopt, settling->second };
        settled_at.erase(settling);
    }
    if (map.is_borrowed(stroke->code))
        last_use[{ stroke->code, map.level_of(*stroke) }] = Clock::now();
    return { stroke, std::nullopt };
}

// Lends the stroke that has rested longest, once it has rested long enough. A lend that the server did not
// take, because it refused it or somebody changed the key meanwhile, has the map read again and is tried
// anew.
KeyInjector::Found KeyInjector::lend_stroke(Keymap& map, KeySym symbol, bool may_add_shift)
{
    const std::vector<Keymap::Stroke> candidates = map.lendable_strokes(may_add_shift);
    if (candidates.empty())
        return {};
    const Keymap::Stroke stroke = *std::min_element(candidates.begin(), candidates.end(),
        [&](Keymap::Stroke a, Keymap::Stroke b) { return last_used(map, a) < last_used(map, b); });
    const Clock::time_point free_at = last_used(map, stroke) + LOOK_UP_TIME;
    if (Clock::now() < free_at)
        return { std::nullopt, free_at };

    map.lend(stroke, symbol);
    own_changes.insert(stroke.code);
    last_use[{ stroke.code, map.level_of(stroke) }] = Clock::now();
    // A round trip, so the moment counts from when the server has taken the change and told the clients.
    if (!Keymap::server_gives(display, stroke.code, symbol)) {
        keymap_stale = true;
        return { std::nullopt, Clock::now() + SETTLING_TIME };
    }
    settled_at[stroke.code] = Clock::now() + SETTLING_TIME;
    return { stroke, std::nullopt };
}

// The beginning of time for a stroke that this injector has not used.
KeyInjector::Clock::time_point KeyInjector::last_used(const Keymap& map, Keymap::Stroke stroke) const
{
    const auto found = last_use.find({ stroke.code, map.level_of(stroke) });
    return found != last_use.end() ? found->second : Clock::time_point();
}

// A modifier that a caller holds changes the server's state, and the news of it comes later, so the state is
// asked for before the next key. The Shift around a stroke leaves the state as it was, once its news is in.
void KeyInjector::fake_key(KeyCode code, bool down, bool held)
{
    if (is_lost())
        return;
    if (keymap && keymap->is_modifier(code)) {
        own_state_change = NextRequest(display);
        state_stale = state_stale || held;
    }
    XTestFakeKeyEvent(display, code, down, CurrentTime);
}

void KeyInjector::give_keycodes_back()
{
    if (last_use.empty())
        return;
    XFlush(display);
    for (const auto& entry : last_use)
        std::this_thread::sleep_until(entry.second + LOOK_UP_TIME);
    if (std::optional<Keymap> map = Keymap::read(display))
        map->return_borrowed_keys();
}

}

#include "screen_x11/keymap.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// One group, which the others are clamped to. With a single group that means nothing, and so no real
// keymap asks for it.
constexpr unsigned char BORROWED_MARK = XkbSetGroupInfo(1, XkbClampIntoRange, 0);

// This type uses up Caps Lock in picking a level, so clients leave the symbol's case alone.
constexpr int BORROWED_TYPE = XkbAlphabeticIndex;
constexpr int BORROWED_LEVELS = 2;

// No keyboard has this keycode, and some toolkits ignore it.
constexpr KeyCode NO_KEY = XkbMinLegalKeyCode;

}

// The same news that Xlib asks for itself once it has read its copy.
void follow_keymap_changes(Display* display)
{
    constexpr unsigned TURNS = XkbNKN_KeycodesMask | XkbNKN_DeviceIDMask;
    XkbSelectEventDetails(display, XkbUseCoreKbd, XkbNewKeyboardNotify, TURNS, TURNS);
    XkbSelectEventDetails(display, XkbUseCoreKbd, XkbMapNotify, XkbAllClientInfoMask, XkbAllClientInfoMask);
}

std::optional<Keymap> Keymap::read(Display* display)
{
    // Each keyboard has a map of its own, and the server shows that of the one used last. Releasing a
    // key that is not down makes XTest's keyboard that one, and reaches no client.
    XTestFakeKeyEvent(display, NO_KEY, False, CurrentTime);

    const std::optional<unsigned> state = read_state(display);
    if (!state)
        return std::nullopt;
    XkbDescPtr description = XkbGetMap(display, XkbAllClientInfoMask, XkbUseCoreKbd);
    if (!description)
        return std::nullopt;
    return Keymap(display, description, *state);
}

std::optional<unsigned> Keymap::read_state(Display* display)
{
    XkbStateRec state {};
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        return std::nullopt;
    return state_of(state.mods, state.group);
}

Keymap::Keymap(Display* display, XkbDescPtr description, unsigned state)
    : display(display)
    , description(description)
    , device_(description->device_spec)
    , state(state)
{
}

bool Keymap::server_gives(Display* display, KeyCode code, KeySym symbol)
{
    int count = 0;
    const std::unique_ptr<KeySym, decltype(&XFree)> symbols(
        XGetKeyboardMapping(display, code, 1, &count), XFree);
    return symbols && std::find(symbols.get(), symbols.get() + count, symbol) != symbols.get() + count;
}

void Keymap::set_state(unsigned new_state)
{
    if (std::exchange(state, new_state) != new_state)
        index_.reset();
}

std::optional<KeyCode> Keymap::key_labelled(KeySym symbol) const
{
    const auto& labels = index().labels;
    const auto found = labels.find(symbol);
    return found != labels.end() ? std::optional(found->second) : std::nullopt;
}

std::optional<Keymap::Stroke> Keymap::stroke_for(KeySym symbol, bool may_add_shift) const
{
    const Index& strokes = index();
    if (const auto found = strokes.plain_strokes.find(symbol); found != strokes.plain_strokes.end())
        return found->second;
    if (!may_add_shift)
        return std::nullopt;
    const auto found = strokes.shifted_strokes.find(symbol);
    return found != strokes.shifted_strokes.end() ? std::optional(found->second) : std::nullopt;
}

// The first key in keycode order wins, as a search would find it.
const Keymap::Index& Keymap::index() const
{
    if (index_)
        return *index_;
    Index& built = index_.emplace();
    const unsigned group_only = XkbBuildCoreState(0, XkbGroupForCoreState(state));
    for (const Stroke stroke : all_strokes(true)) {
        const KeySym symbol = symbol_of(stroke);
        if (symbol != NoSymbol)
            (stroke.add_shift ? built.shifted_strokes : built.plain_strokes).emplace(symbol, stroke);
        if (stroke.add_shift || is_borrowed(stroke.code))
            continue;
        KeySym label = NoSymbol;
        XkbTranslateKeyCode(description.get(), stroke.code, group_only, nullptr, &label);
        if (label != NoSymbol)
            built.labels.emplace(label, stroke.code);
    }
    return built;
}

std::vector<Keymap::Stroke> Keymap::lendable_strokes(bool may_add_shift) const
{
    std::vector<Stroke> strokes = all_strokes(may_add_shift);
    std::erase_if(
        strokes, [this](Stroke stroke) { return !is_unused(stroke.code) && !is_borrowed(stroke.code); });
    return strokes;
}

bool Keymap::is_borrowed(KeyCode code) const
{
    return XkbKeyGroupInfo(description.get(), code) == BORROWED_MARK
        && XkbKeyKeyTypeIndex(description.get(), code, 0) == BORROWED_TYPE;
}

int Keymap::level_of(Stroke stroke) const
{
    const unsigned modifiers = state | (stroke.add_shift ? ShiftMask : 0);
    const XkbKeyTypeRec& type = description->map->types[BORROWED_TYPE];
    for (int i = 0; i < type.map_count; ++i) {
        if (type.map[i].active && type.map[i].mods.mask == (modifiers & type.mods.mask))
            return std::min<int>(type.map[i].level, BORROWED_LEVELS - 1);
    }
    return 0;
}

void Keymap::lend(Stroke stroke, KeySym symbol)
{
    if (!is_borrowed(stroke.code)) {
        KeySym* symbols = XkbResizeKeySyms(description.get(), stroke.code, BORROWED_LEVELS);
        if (!symbols)
            return;
        std::fill_n(symbols, BORROWED_LEVELS, NoSymbol);
        XkbSymMapRec& key = description->map->key_sym_map[stroke.code];
        key.kt_index[0] = BORROWED_TYPE;
        key.group_info = BORROWED_MARK;
        key.width = BORROWED_LEVELS;
    }
    XkbKeySymEntry(description.get(), stroke.code, level_of(stroke), 0) = symbol;
    index_.reset();
    upload(stroke.code);
}

void Keymap::return_borrowed_keys()
{
    for (const Stroke stroke : all_strokes(false)) {
        if (!is_borrowed(stroke.code))
            continue;
        XkbSymMapRec& key = description->map->key_sym_map[stroke.code];
        key.kt_index[0] = XkbOneLevelIndex;
        key.group_info = 0;
        key.width = 0;
        index_.reset();
        upload(stroke.code);
    }
}

// Those without Shift come first.
std::vector<Keymap::Stroke> Keymap::all_strokes(bool may_add_shift) const
{
    std::vector<Stroke> strokes;
    for (const bool add_shift : { false, true }) {
        if (add_shift && (!may_add_shift || shift_in_effect()))
            break;
        for (int code = description->min_key_code; code <= description->max_key_code; ++code) {
            if (code != NO_KEY)
                strokes.push_back({ static_cast<KeyCode>(code), add_shift });
        }
    }
    return strokes;
}

// What a client makes of the stroke: a Caps Lock that the key's type does not use up capitalises it.
KeySym Keymap::symbol_of(Stroke stroke) const
{
    const unsigned modifiers = state | (stroke.add_shift ? ShiftMask : 0);
    unsigned used_up = 0;
    KeySym symbol = NoSymbol;
    XkbTranslateKeyCode(description.get(), stroke.code, modifiers, &used_up, &symbol);
    if (modifiers & ~used_up & LockMask) {
        KeySym lower = NoSymbol;
        XConvertCase(symbol, &lower, &symbol);
    }
    return symbol;
}

bool Keymap::is_unused(KeyCode code) const
{
    const KeySym* symbols = XkbKeySymsPtr(description.get(), code);
    const int count = XkbKeyNumSyms(description.get(), code);
    return description->map->modmap[code] == 0
        && std::all_of(symbols, symbols + count, [](KeySym symbol) { return symbol == NoSymbol; });
}

void Keymap::upload(KeyCode code)
{
    XkbMapChangesRec changes {};
    changes.changed = XkbKeySymsMask;
    changes.min_key_code = description->min_key_code;
    changes.max_key_code = description->max_key_code;
    changes.first_key_sym = code;
    changes.num_key_syms = 1;

    // Addressed to the core keyboard, the change also reaches the keyboards behind it.
    description->device_spec = XkbUseCoreKbd;
    XkbChangeMap(display, description.get(), &changes);
}

}

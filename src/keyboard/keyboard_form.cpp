// What the keys of a KeyboardForm show, and how it follows the stylus. It is built in
// keyboard_form_binding.cpp.

#include "keyboard/keyboard_form.h"

#include "keyboard/key_names.h"
#include "keyboard/special_characters.h"
#include "keyboard/usable_settings.h"

namespace tarvesk {

namespace {

// The focus keeps a sixth of a key's face away from the face's edge.
constexpr double NEAR_SIDE = 1.0 / 6.0;
constexpr double FAR_SIDE = 5.0 / 6.0;

// The outermost keys pull the focus inwards only while the stylus is in the board's outer quarters.
constexpr double LEFT_QUARTER = 0.25;
constexpr double RIGHT_QUARTER = 0.75;

// Wide enough for sums of whatever a skin says.
std::int64_t half_up(double value)
{
    return round_to_int(value);
}

// What the focus depends on along one axis.
struct KeySpan {
    KeySpan(Axis axis, const Widget& board, const Widget& key, const Widget& face, IntPair point, double zoom)
        : board_length(board.size()[axis])
        , key_start(key.position()[axis])
        , key_end(key_start + key.size()[axis])
        , face_length(face.size()[axis])
        , border_min(face.border_min()[axis])
        , border_max(face.border_max()[axis])
        , stylus(point[axis])
        , zoom(zoom)
    {
    }

    std::int64_t face_start() const { return std::int64_t { key_start } + border_min; }

    // The places on the face which, brought under the stylus at full zoom, put the key's near or far edge on
    // the board's.
    std::int64_t flush_with_start() const { return half_up((stylus - border_min * zoom) / zoom); }
    std::int64_t flush_with_end() const
    {
        return half_up(face_length - (board_length - stylus - border_max * zoom) / zoom);
    }

    int board_length;
    int key_start;
    int key_end;
    int face_length;
    int border_min;
    int border_max;
    int stylus;
    double zoom;
};

// Only a board that grows can be kept flush with the window's edges. Below a zoom of 1 the same pull would
// carry the focus off the key, and with it the key drawn under the stylus.
std::int64_t focus_x(const KeySpan& x)
{
    if (x.zoom <= 1.0)
        return x.stylus;
    if (x.stylus < half_up(x.board_length * LEFT_QUARTER) && x.key_start == 0) {
        const std::int64_t least = half_up(x.face_length * NEAR_SIDE);
        if (x.stylus > x.face_start() + least)
            return x.face_start() + std::max(least, x.flush_with_start());
    } else if (x.stylus > half_up(x.board_length * RIGHT_QUARTER) && x.key_end == x.board_length) {
        const std::int64_t most = half_up(x.face_length * FAR_SIDE);
        if (x.stylus < x.face_start() + most)
            return x.face_start() + std::min(most, x.flush_with_end());
    }
    return x.stylus;
}

// Low on the key, so that the stylus does not hide the character.
std::int64_t focus_y(const KeySpan& y)
{
    const std::int64_t most = half_up(y.face_length * FAR_SIDE);
    const bool is_flush = y.zoom > 1.0 && y.key_end == y.board_length;
    return y.face_start() + (is_flush ? std::min(most, y.flush_with_end()) : most);
}

bool is_character_key(int index)
{
    return index >= 0 && index < KeyboardForm::CHARACTER_KEYS;
}

}

bool KeyboardForm::apply_layout(
    const KeyboardLayout& layout, const std::u16string& short_name, bool symbol_layer)
{
    if (layout.size() != CHARACTER_KEYS)
        return false;

    for (int index = 0; index < CHARACTER_KEYS; ++index) {
        // Outside the symbol layer the key at settings_id is ordinary, and an arrow there keeps its pictures.
        const bool is_settings_key = symbol_layer && index == settings.settings_id;
        const char16_t character = is_settings_key ? SETTINGS_CHARACTER : layout[index];
        if (special_pictures.contains(character)) {
            set_special_pictures(index, character);
            keys[index]->set_text(u"");
        } else {
            keys[index]->set_text({ character });
            clear_special_pictures(index);
        }
    }
    if (ButtonWidget* layout_key = key(key_index(key_name::LAYOUT)))
        layout_key->set_text(short_name);
    return true;
}

void KeyboardForm::set_special_pictures(int index, char16_t character)
{
    const KeyPictures& pictures = special_pictures[character];
    key_label(index, true)->set_picture(pictures.normal);
    key_label(index, false)->set_picture(pictures.pressed);
}

void KeyboardForm::clear_special_pictures(int index)
{
    key_label(index, true)->set_picture({});
    key_label(index, false)->set_picture({});
}

void KeyboardForm::set_button_state(std::u16string_view name, bool pressed)
{
    ButtonWidget* toggle = key(key_index(name));
    if (toggle && toggle->takes_input())
        toggle->set_owner_pressed(pressed);
}

void KeyboardForm::update_shift_pictures(bool shift)
{
    backspace_label->set_picture(shift ? delete_picture : backspace_picture);
}

void KeyboardForm::show_capitals_lock(bool locked)
{
    if (shift_label && shift_picture != PictureValue() && capitals_lock_picture != PictureValue())
        shift_label->set_picture(locked ? capitals_lock_picture : shift_picture);
}

int KeyboardForm::key_index(std::u16string_view name) const
{
    const auto found = named_keys.find(name);
    return found == named_keys.end() ? NO_KEY : found->second;
}

ButtonWidget* KeyboardForm::key(int index) const
{
    return index >= 0 && index < KEY_COUNT ? keys[index] : nullptr;
}

IntPair KeyboardForm::key_normal_size(int index) const
{
    const Widget* face = normal_face(index);
    return face ? face->size() : IntPair {};
}

const Widget* KeyboardForm::key_face(int index) const
{
    const Widget* face = normal_face(index);
    return face ? face : key(index);
}

const Widget* KeyboardForm::normal_face(int index) const
{
    const ButtonWidget* whole = key(index);
    return whole ? whole->find(u"#normal") : nullptr;
}

ImageWidget* KeyboardForm::key_label(int index, bool normal) const
{
    if (!is_character_key(index))
        return nullptr;
    return normal ? key_labels[index].normal : key_labels[index].pressed;
}

bool KeyboardForm::special_key_vk(char16_t character, BYTE& virtual_key)
{
    for (const SpecialCharacter& special : SPECIAL_CHARACTERS) {
        if (special.character == character && special.virtual_key) {
            virtual_key = *special.virtual_key;
            return true;
        }
    }
    return false;
}

bool KeyboardForm::press_pointer(const PointerEvent& event)
{
    if (!event.down) {
        release_key();
        return true;
    }
    for (int index = 0; index < KEY_COUNT; ++index) {
        if (keys[index]->hit_test(event.point()) && keys[index]->takes_input()) {
            make_current(index, event.point());
            return true;
        }
    }
    return false;
}

int KeyboardForm::key_at(IntPair point) const
{
    for (int index = 0; index < KEY_COUNT; ++index) {
        if (keys[index]->hit_test(point))
            return index;
    }
    return NO_KEY;
}

void KeyboardForm::track_pointer(const PointerEvent& event)
{
    const int index = key_at(event.point());
    if (index == current_key_index && index != NO_KEY) {
        focus_offset_ = focus_ - event.point();
        return;
    }
    forget_key();
    if (index != NO_KEY)
        make_current(index, event.point());
}

void KeyboardForm::make_current(int index, IntPair point)
{
    keys[index]->set_owner_pressed(true);
    current_key_index = index;
    place_focus(index, point);
}

void KeyboardForm::release_key()
{
    if (ButtonWidget* current = key(current_key_index))
        current->set_owner_pressed(false);
}

void KeyboardForm::forget_key()
{
    release_key();
    current_key_index = NO_KEY;
}

void KeyboardForm::place_focus(int index, IntPair point)
{
    // A function key need not have a face; it then stands for its own.
    const Widget& face = *key_face(index);
    const auto span = [&](Axis axis) {
        return KeySpan(axis, *this, *keys[index], face, point, usable_zoom_scale(settings));
    };
    focus_ = { limit_coordinate(focus_x(span(Axis::X))), limit_coordinate(focus_y(span(Axis::Y))) };
    focus_offset_ = focus_ - point;
}

bool KeyboardForm::current_key_name(int& index, std::u16string& name) const
{
    const ButtonWidget* current = key(current_key_index);
    if (!current)
        return false;
    index = current_key_index;
    name = current->id();
    return true;
}

bool KeyboardForm::is_repeatable(const KeyboardLayout& layout) const
{
    if (!is_character_key(current_key_index))
        return current_key_index == key_index(key_name::BACKSPACE);
    BYTE virtual_key = 0;
    return std::cmp_less(current_key_index, layout.size())
        && special_key_vk(layout[current_key_index], virtual_key);
}

}

// How a KeyboardForm is built: finding its keys and pictures in the skin.

#include "keyboard/keyboard_form.h"

#include "core/log.h"
#include "keyboard/key_names.h"
#include "keyboard/special_characters.h"
#include "skin/properties.h"
#include "ui/skin_errors.h"

namespace tarvesk {

namespace {

constexpr std::u16string_view CHARACTER_ROWS[] = { u"first", u"second", u"third" };

}

std::u16string KeyboardForm::oriented_name(std::u16string_view node_name, bool landscape)
{
    return make_text(node_name, landscape ? "_landscape" : "_portrait");
}

KeyboardForm::KeyboardForm(
    Properties& skin, std::u16string_view node_name, bool landscape, const ZoomSettings& settings)
    : SkinListener(skin)
    , settings(settings)
    , node_name(oriented_name(node_name, landscape))
    , landscape(landscape)
{
    get_log() << "Main form constructor\n";
    reload_skin(skin);
    set_x(0, measured_x().preferred);
    set_y(0, measured_y().preferred);
}

void KeyboardForm::reload_skin(const Properties& skin)
{
    get_log() << "Main form reload skin1\n";
    get_log() << "Main form reload skin3\n";
    if (!reload(skin, node_name))
        throw_node_not_found_in_skin(node_name);
    get_log() << "Main form reload skin4\n";

    keys = {};
    key_labels = {};
    named_keys.clear();
    get_log() << "Main form reload skin5\n";

    if (landscape)
        bind_landscape();
    else
        bind_portrait();
    load_pictures(skin);
    get_log() << "Main form reload skin6\n";
}

void KeyboardForm::bind_portrait()
{
    using namespace key_name;
    int number = 0;
    for (const std::u16string_view name : CHARACTER_ROWS)
        build_row(bind_row(name), number++);

    Widget& functional = bind_row(u"functional");
    for (const std::u16string_view name : { LAYOUT, SHIFT, EXTRA, SPACE, BACKSPACE, CTRL, ENTER })
        add_named_key(functional, name);
}

// The function keys flank the characters.
void KeyboardForm::bind_landscape()
{
    using namespace key_name;
    const auto bind = [&](int number, std::u16string_view before,
                          std::initializer_list<std::u16string_view> after) {
        Widget& row = bind_row(CHARACTER_ROWS[number]);
        add_named_key(row, before);
        build_row(row, number);
        for (const std::u16string_view name : after)
            add_named_key(row, name);
    };
    bind(0, EXTRA, { BACKSPACE });
    bind(1, SHIFT, { ENTER, CTRL });
    bind(2, LAYOUT, { SPACE });
}

Widget& KeyboardForm::bind_row(std::u16string_view name)
{
    return bind_required_child_callback(*this, name, this);
}

void KeyboardForm::build_row(Widget& row, int number)
{
    for (int column = 0; column < KEYS_PER_ROW; ++column) {
        const int index = number * KEYS_PER_ROW + column;
        keys[index] = &bind_required_child(row, make_text(column), this);
        key_labels[index].normal = bind_label(bind_required_child_callback(*keys[index], u"#normal", this));
        key_labels[index].pressed = bind_label(bind_required_child_callback(*keys[index], u"#pressed", this));
    }
}

// The function keys count down from the last index.
void KeyboardForm::add_named_key(Widget& row, std::u16string_view name)
{
    const int index = KEY_COUNT - 1 - static_cast<int>(named_keys.size());
    keys[index] = &bind_required_child(row, name, this);
    if (name == key_name::BACKSPACE)
        backspace_label = bind_label(*keys[index]);
    if (name == key_name::SHIFT)
        shift_label = keys[index]->find_as<ImageWidget>(u"#label");
    named_keys[name] = index;
}

ImageWidget* KeyboardForm::bind_label(Widget& parent)
{
    return &bind_required_child_callback<ImageWidget>(parent, u"#label", this);
}

void KeyboardForm::load_pictures(const Properties& skin)
{
    const auto picture = [&](const std::u16string& node) {
        return skin.get_picture(skin.find_node(node), u"src");
    };
    for (const SpecialCharacter& special : SPECIAL_CHARACTERS) {
        special_pictures[special.character] = {
            picture(make_text(special.name, "_normal")),
            picture(make_text(special.name, "_pressed")),
        };
    }
    delete_picture = picture(u"image_delete");
    backspace_picture = picture(u"image_backspace");
    shift_picture = picture(u"image_shift");
    capitals_lock_picture = picture(u"image_capitals_lock");
}

}

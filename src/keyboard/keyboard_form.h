// The board: the tree of widgets that shows the keys. It follows the stylus from key to key and knows which
// point of the current key the magnifier should keep in view. It sends nothing itself.
//
// Keys are known by index. The character keys come first, row by row; the function keys follow.
#pragma once

#include "keyboard/model/layout_settings.h"
#include "keyboard/model/zoom_settings.h"
#include "skin/skin_listener.h"
#include "ui/button_widget.h"
#include "ui/image_widget.h"
#include "ui/root_widget.h"

#include <array>
#include <map>

namespace tarvesk {

class KeyboardForm final : public RootWidget, public SkinListener, public virtual ButtonListener {
public:
    static constexpr int KEYS_PER_ROW = 11;
    static constexpr int CHARACTER_KEYS = 3 * KEYS_PER_ROW;
    static constexpr int KEY_COUNT = 40;
    static constexpr int NO_KEY = -1;

    // The skin has a node for each orientation.
    static std::u16string oriented_name(std::u16string_view node_name, bool landscape);

    // Throws the errors of ui/skin_errors.h when the skin lacks a part of the board.
    KeyboardForm(
        Properties& skin, std::u16string_view node_name, bool landscape, const ZoomSettings& settings);

    void reload_skin(const Properties& skin) override;

    // What the keys show.

    // False, and no change, unless the layout has exactly one character for each character key.
    bool apply_layout(const KeyboardLayout& layout, const std::u16string& short_name, bool symbol_layer);

    // Shows a toggle key as on or off.
    void set_button_state(std::u16string_view name, bool pressed);

    // With shift, backspace is the delete key.
    void update_shift_pictures(bool shift);

    // Locked capitals look other than a shift for one character, when the skin has a picture for them.
    void show_capitals_lock(bool locked);

    // What the keys are.

    // NO_KEY for anything but the name of a function key.
    int key_index(std::u16string_view name) const;

    // Null for an index that no key has.
    ButtonWidget* key(int index) const;

    // The key that the stylus at the point moves onto, visible or not; NO_KEY beside every key.
    int key_at(IntPair point) const;

    // The size of a key's face, without the gap around it.
    IntPair key_normal_size(int index) const;

    // What is drawn as the key: its face, or the whole key where it has none. Null for an index that no key
    // has.
    const Widget* key_face(int index) const;

    // Null unless it is a character key.
    ImageWidget* key_label(int index, bool normal) const;

    // True for the arrows, which are sent as virtual keys.
    static bool special_key_vk(char16_t character, BYTE& virtual_key);

    // The stylus.

    // A press answers whether it has hit a key. After a release the key stays the current one.
    bool press_pointer(const PointerEvent& event);
    void track_pointer(const PointerEvent& event);
    void release_key();
    void forget_key();

    int current_key() const { return current_key_index; }
    bool current_key_name(int& index, std::u16string& name) const;
    bool is_repeatable(const KeyboardLayout& layout) const;

    // The point of the current key that the zoom brings under the stylus, and the way from the stylus to it.
    IntPair focus() const { return focus_; }
    IntPair focus_offset() const { return focus_offset_; }

    bool on_pointer_button(const PointerEvent& event) override { return press_pointer(event); }
    void on_pointer_move(const PointerEvent& event) override { track_pointer(event); }

private:
    struct KeyLabels {
        ImageWidget* normal = nullptr;
        ImageWidget* pressed = nullptr;
    };

    struct KeyPictures {
        PictureValue normal;
        PictureValue pressed;
    };

    void on_click(ButtonWidget&, const ButtonEvent&) override { }

    void bind_portrait();
    void bind_landscape();
    Widget& bind_row(std::u16string_view name);
    void build_row(Widget& row, int number);
    void add_named_key(Widget& row, std::u16string_view name);
    ImageWidget* bind_label(Widget& parent);
    void load_pictures(const Properties& skin);

    // Null for a key without a face of its own.
    const Widget* normal_face(int index) const;

    void set_special_pictures(int index, char16_t character);
    void clear_special_pictures(int index);
    void make_current(int index, IntPair point);
    void place_focus(int index, IntPair point);

    const ZoomSettings& settings;
    std::u16string node_name;
    bool landscape;

    // The widgets belong to the tree.
    std::array<ButtonWidget*, KEY_COUNT> keys = {};
    std::array<KeyLabels, CHARACTER_KEYS> key_labels;
    std::map<std::u16string_view, int> named_keys;
    ImageWidget* backspace_label = nullptr;
    ImageWidget* shift_label = nullptr;

    // For the characters that are shown as pictures.
    std::map<char16_t, KeyPictures> special_pictures;
    PictureValue delete_picture;
    PictureValue backspace_picture;
    PictureValue shift_picture;
    PictureValue capitals_lock_picture;

    int current_key_index = NO_KEY;
    IntPair focus_;
    IntPair focus_offset_;
};

}

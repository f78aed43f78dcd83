// Which layouts are enabled and in use, their characters, and the virtual keys of those characters. The
// files are read anew for every question, because the other program may have changed them; the key map,
// which every typed character asks, is read again whenever its file may have changed.
#pragma once

#include "core/key_value_file.h"
#include "core/non_copyable.h"
#include "core/watched_key_value_file.h"

#include <vector>

namespace tarvesk {

class LayoutList;

// The characters of the three rows, one after the other: 33 in a sound layout.
using KeyboardLayout = std::u16string;

// From a character in lower case to a decimal code, or to the one character that names its key.
using VirtualKeyMap = KeyValueFile;

class LayoutSettings : NonCopyable {
public:
    // The first two layouts of the list become the current and the secondary one.
    LayoutSettings();

    // Saves the list, but does not bring back a layout that has been disabled meanwhile.
    ~LayoutSettings();

    const std::u16string& current_layout() const { return current_layout_; }

    // The layout that was in use before the current one; may be empty.
    const std::u16string& secondary_layout() const { return secondary_layout_; }

    // An empty list is replaced by one of English alone, and the answer is true.
    bool ensure_layouts_ini();

    // An incomplete file is replaced by the built-in English layout.
    static void ensure_layout_file(std::u16string_view name);

    // On failure `layout` holds the rows before the missing one. The symbol layer has no short name.
    static bool load_layout(std::u16string_view name, KeyboardLayout& layout, std::u16string& short_name,
        bool shift, bool symbol_layer);
    static bool load_symbolic_layout(bool shift, KeyboardLayout& layout);

    // Whether the layout is enabled and its file complete.
    static bool is_valid_layout(std::u16string_view name);

    // Gives up a current or secondary layout that is no longer enabled.
    void check_layouts();

    // Writes the list with the current layout first and the secondary one second or last.
    void save(bool secondary_last) const;

    // After typing, goes back to the secondary layout; otherwise on to the next one of the list.
    void switch_layout(bool typed);

    // 0 for a character that no map knows.
    int char_to_vk(char16_t character) const;

    // The settings program's side. A display name is a layout's name with a capital: "English".
    static void display_name(std::u16string& name);
    static std::vector<std::u16string> get_enabled_layouts();
    static std::vector<std::u16string> get_available_layouts();

    // Answers how many layouts remain enabled.
    int remove_layout(std::u16string_view name);

    // Puts the layout at the end of the list.
    void add_layout(std::u16string_view name);

private:
    void forget_disabled(const LayoutList& enabled);
    LayoutList list_without(std::u16string_view name);

    std::u16string current_layout_;
    std::u16string secondary_layout_;
    VirtualKeyMap vk_keys; // For the characters that the layout's own map lacks.
    mutable WatchedKeyValueFile layout_keys; // Asked for every character typed.
};

}

#include "keyboard/model/layout_settings.h"

#include "core/log.h"
#include "core/paths.h"
#include "core/product.h"
#include "core/text_file.h"
#include "keyboard/model/layout_list.h"

#include <functional>
#include <utility>

namespace tarvesk {

namespace {

constexpr char16_t DEFAULT_LAYOUT[] = u"english";
constexpr char16_t BUILT_IN_LAYOUT[] = u"short en\n"
                                       u"line1 @qwertyuiop\n"
                                       u"line2 /asdfghjkl'\n"
                                       u"line3 !?zxcvbnm,.\n";

constexpr std::u16string_view ROW_KEYS[] = { u"line1", u"line2", u"line3" };

// The short name and the rows.
constexpr size_t COMPLETE_LAYOUT_ENTRIES = 1 + std::size(ROW_KEYS);

constexpr char16_t LAYOUT_FILES[] = u"layouts/";
constexpr char16_t KEY_MAP_FILES[] = u"layouts/virtual_keys/vk_";

std::u16string path_for_layout(std::u16string_view prefix, std::u16string_view name)
{
    return install_path(make_text(prefix, name, ".txt"));
}

KeyValueFile read_for_layout(std::u16string_view prefix, std::u16string_view name)
{
    return has_separator(name) ? KeyValueFile() : KeyValueFile(path_for_layout(prefix, name));
}

bool has_complete_file(std::u16string_view name)
{
    return read_for_layout(LAYOUT_FILES, name).entries().size() >= COMPLETE_LAYOUT_ENTRIES;
}

// A shifted row that the file spells out is taken as it is; any other goes through `convert`.
template<typename Convert>
bool append_rows(const KeyValueFile& file, bool shift, Convert convert, KeyboardLayout& layout)
{
    for (const std::u16string_view key : ROW_KEYS) {
        std::u16string row;
        if (shift && file.lookup(make_text(key, "_with_shift"), row))
            layout += row;
        else if (file.lookup(key, row))
            layout += convert(row);
        else
            return false;
    }
    return true;
}

}

LayoutSettings::LayoutSettings()
    : vk_keys(install_path(u"layouts/virtual_keys/vk_keys.ini"))
{
    ensure_layouts_ini();
    const LayoutList enabled = LayoutList::read();
    if (!enabled.names().empty())
        current_layout_ = enabled.names()[0];
    if (enabled.names().size() > 1)
        secondary_layout_ = enabled.names()[1];
}

LayoutSettings::~LayoutSettings()
{
    // A list that is empty or lost says nothing about what the user has disabled.
    if (const LayoutList enabled = LayoutList::read(); !enabled.names().empty())
        forget_disabled(enabled);
    save(false);
}

bool LayoutSettings::ensure_layouts_ini()
{
    // Lines that name no layout do not count: with only those, the keyboard would have no characters.
    LayoutList enabled = LayoutList::read();
    if (!enabled.names().empty())
        return false;
    current_layout_ = DEFAULT_LAYOUT;
    secondary_layout_.clear();
    ensure_layout_file(DEFAULT_LAYOUT);
    enabled.append(DEFAULT_LAYOUT);
    enabled.write();
    return true;
}

void LayoutSettings::ensure_layout_file(std::u16string_view name)
{
    if (!has_separator(name) && !has_complete_file(name))
        replace_text_file(path_for_layout(LAYOUT_FILES, name), BUILT_IN_LAYOUT);
}

bool LayoutSettings::load_layout(std::u16string_view name, KeyboardLayout& layout, std::u16string& short_name,
    bool shift, bool symbol_layer)
{
    if (symbol_layer)
        return load_symbolic_layout(shift, layout);

    layout.clear();
    const KeyValueFile file = read_for_layout(LAYOUT_FILES, name);
    if (!file.lookup(u"short", short_name) || !append_rows(file, shift, shift ? to_upper : to_lower, layout))
        return false;
    short_name = to_upper(short_name);
    return true;
}

bool LayoutSettings::load_symbolic_layout(bool shift, KeyboardLayout& layout)
{
    layout.clear();
    const KeyValueFile file(install_path(u"layouts/symbolic_layout.xtr"));
    return append_rows(file, shift, std::identity(), layout);
}

bool LayoutSettings::is_valid_layout(std::u16string_view name)
{
    return has_complete_file(name) && LayoutList::read().contains(name);
}

void LayoutSettings::forget_disabled(const LayoutList& enabled)
{
    for (std::u16string* name : { &current_layout_, &secondary_layout_ }) {
        if (!enabled.contains(*name))
            name->clear();
    }
}

void LayoutSettings::check_layouts()
{
    const LayoutList enabled = LayoutList::read();
    forget_disabled(enabled);
    if (enabled.names().empty())
        ensure_layouts_ini();
    else if (current_layout_.empty())
        current_layout_ = enabled.names().front();
}

void LayoutSettings::save(bool secondary_last) const
{
    LayoutList others = LayoutList::read();
    others.remove(secondary_layout_);

    LayoutList enabled;
    enabled.append(current_layout_);
    if (!secondary_last)
        enabled.append(secondary_layout_);
    for (const std::u16string& name : others.names())
        enabled.append(name);
    enabled.append(secondary_layout_);
    enabled.write();

    for (const std::u16string& name : enabled.names())
        get_log() << name << "\n";
}

void LayoutSettings::switch_layout(bool typed)
{
    // After the settings program has changed the list, either candidate may be the current layout itself.
    const auto is_other = [&](std::u16string_view name) { return !same_layout(name, current_layout_); };

    if (typed && is_other(secondary_layout_) && is_valid_layout(secondary_layout_)) {
        std::swap(current_layout_, secondary_layout_);
    } else if (const LayoutList enabled = LayoutList::read(); enabled.names().size() > 1) {
        const std::u16string& next = enabled.names()[is_other(enabled.names()[1]) ? 1 : 0];
        secondary_layout_ = std::exchange(current_layout_, next);
    }
    // With the previous layout at the end, the next switch without typing finds a new one in second place.
    save(true);
}

int LayoutSettings::char_to_vk(char16_t character) const
{
    const std::u16string key = to_lower({ character });
    static const VirtualKeyMap NO_KEYS;
    const VirtualKeyMap& own_keys = has_separator(current_layout_)
        ? NO_KEYS
        : layout_keys.read(path_for_layout(KEY_MAP_FILES, current_layout_));
    const std::u16string value = own_keys.get(key, vk_keys.get(key, u""));
    if (value.size() == 1)
        return to_upper(value).front();
    int code = 0;
    from_string(value, code);
    return code;
}

}

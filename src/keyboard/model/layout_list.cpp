#include "keyboard/model/layout_list.h"

#include "core/key_value_file.h"
#include "core/product.h"
#include "core/text.h"
#include "core/text_file.h"

#include <optional>

namespace tarvesk {

namespace {

constexpr char16_t LIST_FILE[] = u"layouts/layouts.ini";
constexpr char16_t KEY_PREFIX[] = u"layout_";

std::optional<int> number_of_key(std::u16string_view key)
{
    std::u16string digits;
    int number = 0;
    if (!strip_prefix(key, KEY_PREFIX, digits) || !from_string(digits, number))
        return std::nullopt;
    return number;
}

}

bool same_layout(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && to_lower(std::u16string(a)) == to_lower(std::u16string(b));
}

LayoutList LayoutList::read()
{
    const KeyValueFile file(install_path(LIST_FILE));
    std::multimap<int, std::u16string_view> numbered;
    for (const auto& [key, name] : file.entries()) {
        if (const std::optional<int> number = number_of_key(key))
            numbered.emplace(*number, name);
    }

    LayoutList list;
    for (const auto& [number, name] : numbered)
        list.append(name);
    return list;
}

void LayoutList::write() const
{
    std::u16string text;
    int number = 0;
    for (const std::u16string& name : names_)
        text += make_text(KEY_PREFIX, number++, "=", name, "\n");
    replace_text_file(install_path(LIST_FILE), text);
}

bool LayoutList::contains(std::u16string_view name) const
{
    return std::ranges::any_of(names_, [&](const std::u16string& entry) { return same_layout(entry, name); });
}

void LayoutList::append(std::u16string_view name)
{
    if (!name.empty() && !contains(name))
        names_.emplace_back(name);
}

void LayoutList::remove(std::u16string_view name)
{
    std::erase_if(names_, [&](const std::u16string& entry) { return same_layout(entry, name); });
}

}

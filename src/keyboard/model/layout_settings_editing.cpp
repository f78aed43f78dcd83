// The operations of LayoutSettings through which the settings program enables and disables layouts.

#include "core/find_files.h"
#include "core/paths.h"
#include "core/product.h"
#include "core/text.h"
#include "keyboard/model/layout_list.h"
#include "keyboard/model/layout_settings.h"

namespace tarvesk {

namespace {

constexpr std::u16string_view LEADING_LAYOUTS[] = { u"English", u"Deutch" };

}

void LayoutSettings::display_name(std::u16string& name)
{
    name = to_lower(get_base_name(name));
    if (!name.empty())
        name.front() = to_upper({ name.front() }).front();
}

std::vector<std::u16string> LayoutSettings::get_enabled_layouts()
{
    std::vector<std::u16string> names = LayoutList::read().names();
    // By way of the file's name, so that a dot in a layout's name is not taken for the extension.
    for (std::u16string& name : names)
        display_name(name += u".txt");
    return names;
}

std::vector<std::u16string> LayoutSettings::get_available_layouts()
{
    std::vector<std::u16string> names;
    for (std::u16string& file : list_files(expand_path(install_path(u"layouts/")), u"*.txt")) {
        display_name(file);
        // The device's file names ignore letter case, but a folder copied from elsewhere may not.
        if (std::ranges::find(names, file) == names.end())
            names.push_back(std::move(file));
    }

    auto rest = names.begin();
    for (const std::u16string_view leader : LEADING_LAYOUTS) {
        if (const auto found = std::ranges::find(names, leader); found != names.end())
            std::iter_swap(rest++, found);
    }
    if (rest != names.begin())
        std::stable_sort(rest, names.end());
    return names;
}

LayoutList LayoutSettings::list_without(std::u16string_view name)
{
    LayoutList enabled = LayoutList::read();
    enabled.remove(name);
    forget_disabled(enabled);
    return enabled;
}

int LayoutSettings::remove_layout(std::u16string_view name)
{
    const LayoutList enabled = list_without(name);
    enabled.write();
    return static_cast<int>(enabled.names().size());
}

void LayoutSettings::add_layout(std::u16string_view name)
{
    LayoutList enabled = list_without(name);
    enabled.append(name);
    enabled.write();
}

}

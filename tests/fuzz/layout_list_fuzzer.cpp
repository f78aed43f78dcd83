// Takes the input for the list of enabled layouts. A list read from it has to come back from the file that
// it writes, and the keyboard's switching and the settings program's editing have to leave a list that
// says what they did.

#include "core/product.h"
#include "fuzz/demand.h"
#include "keyboard/model/layout_list.h"
#include "keyboard/model/layout_settings.h"
#include "support/test_device.h"

#include <algorithm>

namespace tarvesk::test {
namespace {

// No name is empty or there twice.
std::vector<std::u16string> read_list()
{
    std::vector<std::u16string> names = LayoutList::read().names();
    for (auto name = names.begin(); name != names.end(); ++name) {
        demand(!name->empty(), "no name in the list is empty");
        demand(std::none_of(
                   names.begin(), name, [&](const auto& earlier) { return same_layout(earlier, *name); }),
            "no name is in the list twice", *name);
    }
    return names;
}

void demand_round_trip()
{
    const LayoutList list = LayoutList::read();
    list.write();
    demand(read_list() == list.names(), "the list written reads back as it was");
}

bool lists(const std::vector<std::u16string>& names, std::u16string_view name)
{
    return std::ranges::any_of(names, [&](const std::u16string& entry) { return same_layout(entry, name); });
}

void switch_layout(LayoutSettings& settings, bool typed)
{
    settings.switch_layout(typed);
    const std::vector<std::u16string> names = read_list();
    demand(!names.empty() && names.front() == settings.current_layout(), "the current layout leads the list",
        settings.current_layout());
    const std::u16string& secondary = settings.secondary_layout();
    if (!secondary.empty() && !same_layout(secondary, settings.current_layout()))
        demand(names.back() == secondary, "the layout left goes to the end of the list", secondary);
}

void edit(LayoutSettings& settings, size_t choice)
{
    const std::vector<std::u16string> enabled = LayoutSettings::get_enabled_layouts();
    const std::u16string& name = enabled.at(choice % enabled.size());

    const int left = settings.remove_layout(name);
    std::vector<std::u16string> names = read_list();
    demand(left == static_cast<int>(names.size()), "removing answers how many are left");
    demand(!lists(names, name), "a layout removed is gone", name);

    settings.check_layouts();
    names = read_list();
    demand(
        lists(names, settings.current_layout()), "the current layout is enabled", settings.current_layout());

    settings.add_layout(name);
    names = read_list();
    if (!name.empty())
        demand(names.back() == name, "a layout added goes to the end of the list", name);
}

void fuzz(const std::uint8_t* data, size_t size)
{
    static const TestDevice device;
    // An input that names no layout makes the English file, which would steer the next one.
    std::filesystem::remove_all(device.folder() / PRODUCT / "layouts");
    device.write_bytes(PRODUCT / "layouts/layouts.ini", { reinterpret_cast<const char*>(data), size });
    demand_round_trip();

    LayoutSettings settings;
    switch_layout(settings, size % 2 == 0);
    edit(settings, size / 2);
}

}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    tarvesk::test::fuzz(data, size);
    return 0;
}

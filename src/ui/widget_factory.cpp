#include "ui/widget_factory.h"

#include <map>

namespace tarvesk {

namespace {

// Outlives the module's other static objects, which may hold registrations.
[[gnu::init_priority(101)]] std::map<std::u16string, WidgetCreator, std::less<>> creators;

}

void register_node_type(std::u16string_view type, WidgetCreator creator)
{
    if (!creators.emplace(type, creator).second)
        raise_node_already_registered(type);
}

int unregister_node_type(std::u16string_view type)
{
    return static_cast<int>(creators.erase(std::u16string(type)));
}

Widget& create_node(std::u16string_view type, Widget& parent)
{
    const auto entry = creators.find(type);
    if (entry == creators.end())
        raise_node_not_registered(type);
    return entry->second(parent);
}

}

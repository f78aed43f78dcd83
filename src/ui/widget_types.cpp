#include "ui/widget_types.h"

#include "ui/widget_factory.h"

namespace tarvesk {

namespace {

struct WidgetType {
    std::u16string_view name;
    WidgetCreator creator;
};

constexpr WidgetType WIDGET_TYPES[] = {
    { u"node", create_node_widget },
};

}

WidgetTypes::WidgetTypes(std::u16string_view left_out)
{
    try {
        for (const WidgetType& type : WIDGET_TYPES) {
            if (type.name == left_out)
                continue;
            register_node_type(type.name, type.creator);
            registered.push_back(type.name);
        }
    } catch (...) {
        unregister_all();
        throw;
    }
}

WidgetTypes::~WidgetTypes()
{
    unregister_all();
}

void WidgetTypes::unregister_all()
{
    for (; !registered.empty(); registered.pop_back())
        unregister_node_type(registered.back());
}

}

// Creates widgets by the type names that skins use.
#pragma once

#include "ui/skin_errors.h"
#include "ui/widget.h"

namespace tarvesk {

// Makes a widget, not yet loaded, the last child of the parent.
using WidgetCreator = Widget& (*)(Widget& parent);

// Throws NodeAlreadyRegistered.
void register_node_type(std::u16string_view type, WidgetCreator creator);

// Answers the number of types removed.
int unregister_node_type(std::u16string_view type);

// Throws NodeNotRegistered.
Widget& create_node(std::u16string_view type, Widget& parent);

// The descendant of that id. Throws NodeNotFound when there is none, or it is of another kind.
template<typename Kind = Widget>
Kind& find_required(const Widget& parent, std::u16string_view id)
{
    Kind* child = parent.find_as<Kind>(id);
    if (!child)
        raise_node_not_found(parent.id(), id);
    return *child;
}

}

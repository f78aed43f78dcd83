// The errors of a skin whose structure does not suit the program. NodeNotFoundInSkin is the fourth.
#pragma once

#include "skin/node_not_found_in_skin.h"

namespace nodrex {

// A widget lacks a descendant that it cannot do without.
struct NodeNotFound {
    std::u16string parent_id;
    std::u16string child_id;
};

struct NodeNotRegistered {
    std::u16string type;
};

struct NodeAlreadyRegistered {
    std::u16string type;
};

}

namespace tarvesk {

[[noreturn]] inline void raise_node_not_found(std::u16string_view parent_id, std::u16string_view child_id)
{
    throw nodrex::NodeNotFound { std::u16string(parent_id), std::u16string(child_id) };
}

[[noreturn]] inline void raise_node_not_registered(std::u16string_view type)
{
    throw nodrex::NodeNotRegistered { std::u16string(type) };
}

[[noreturn]] inline void raise_node_already_registered(std::u16string_view type)
{
    throw nodrex::NodeAlreadyRegistered { std::u16string(type) };
}

}

// The error of a skin that lacks a node which the program cannot do without.
#pragma once

#include <string>
#include <string_view>

namespace nodrex {

struct NodeNotFoundInSkin {
    std::u16string name;
};

}

namespace tarvesk {

[[noreturn]] inline void throw_node_not_found_in_skin(std::u16string_view name)
{
    throw nodrex::NodeNotFoundInSkin { std::u16string(name) };
}

}

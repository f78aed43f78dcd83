// State that outlives every static object, so that the layer still works while a program exits.
#pragma once

#include <memory>

namespace platform {

// The process's one object of that type: built at the first call and never destroyed.
template<typename State>
State& immortal()
{
    alignas(State) static std::byte storage[sizeof(State)];
    static State* const state = std::construct_at(reinterpret_cast<State*>(storage));
    return *state;
}

}

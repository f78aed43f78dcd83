/*
 * Keeps the living listeners in one list and calls them in order of construction.
 */
#include "graphics/resolution_listener.h"

namespace tarvesk {

namespace {

std::list<ResolutionListener*>& listeners()
{
    static std::list<ResolutionListener*> list;
    return list;
}

}

ResolutionListener::ResolutionListener()
    : list_entry(listeners().insert(listeners().end(), this))
{
}

ResolutionListener::~ResolutionListener()
{
    // List iterators stay valid while other entries come and go, so removal needs no search.
    listeners().erase(list_entry);
}

void ResolutionListener::notify_all()
{
    for (ResolutionListener* listener : listeners())
        listener->resolution_changed();
}

}

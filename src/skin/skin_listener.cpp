/*
 * Registers listeners at the end of the list, which keeps it oldest first, and erases them on
 * destruction.
 */
#include "skin/skin_listener.h"

#include "skin/properties.h"

namespace tarvesk {

SkinListener::SkinListener(Properties& owner)
    : owner_(owner)
{
    owner.listeners_.push_back(this);
}

SkinListener::~SkinListener()
{
    std::erase(owner_.listeners_, this);
}

}

// Shared state that outlasts the destruction of statics, during which programs still give handles back.
#pragma once

namespace platform {

// The one object of a type. It is made on first use and never destroyed.
template<typename T>
T& immortal()
{
    static union Holder {
        Holder()
            : value()
        {
        }
        ~Holder() { }
        T value;
    } holder;
    return holder.value;
}

}

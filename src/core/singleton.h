// The base of a class T of which at most one object may live at a time, and the way to that object.
#pragma once

#include "core/log.h"

namespace tarvesk {

template<typename T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    // Null while there is no object.
    static T* instance() { return static_cast<T*>(the_instance); }

protected:
    Singleton()
    {
        if (the_instance)
            fatal_error(u"Singleton::Singleton()", u"Singleton is already instantiated");
        the_instance = this;
    }
    ~Singleton() { the_instance = nullptr; }

private:
    static inline Singleton* the_instance = nullptr;
};

}

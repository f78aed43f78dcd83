// What lies behind a HANDLE. Handles may be used from any thread: a call shares the object, which
// therefore survives being closed meanwhile.
#pragma once

#include "platform/handles.h"

#include <memory>

namespace platform {

class KernelObject {
public:
    virtual ~KernelObject() = default;
};

HANDLE open_handle(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> find_kernel_object(HANDLE handle);

// Null when the handle is stale or of another kind.
template<typename Object>
std::shared_ptr<Object> object_behind(HANDLE handle)
{
    return std::dynamic_pointer_cast<Object>(find_kernel_object(handle));
}

}

/*
 * Keeps the open handles of kernel objects in one table behind one lock. The table holds shared
 * references, so an object that a call has looked up survives a CloseHandle on another thread.
 */
#include "system/failure.h"
#include "system/handle_table.h"
#include "system/immortal.h"
#include "system/kernel_object.h"

#include <mutex>

namespace platform {

namespace {

struct OpenHandles {
    std::mutex lock;
    HandleTable<HANDLE, std::shared_ptr<KernelObject>> table;
};

}

HANDLE open_handle(std::shared_ptr<KernelObject> object)
{
    auto& handles = immortal<OpenHandles>();
    const std::lock_guard guard(handles.lock);
    return handles.table.add(std::make_unique<std::shared_ptr<KernelObject>>(std::move(object)));
}

std::shared_ptr<KernelObject> find_kernel_object(HANDLE handle)
{
    auto& handles = immortal<OpenHandles>();
    const std::lock_guard guard(handles.lock);
    const auto* object = handles.table.find(handle);
    // The reference is copied while the lock is still held.
    return object ? *object : nullptr;
}

}

using namespace platform;

BOOL CloseHandle(HANDLE handle)
{
    auto& handles = immortal<OpenHandles>();
    const std::lock_guard guard(handles.lock);
    // A last reference is destroyed with the lock held, so no object's destructor may open, find
    // or close handles.
    return handles.table.take(handle) ? TRUE : fail(ERROR_INVALID_HANDLE);
}

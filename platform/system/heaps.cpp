/*
 * Offers a single heap, the process's, on top of malloc and free, and refuses other heap handles.
 */
#include "platform/heaps.h"

#include "system/failure.h"
#include "system/handle_table.h"
#include "system/heap_memory.h"

#include <cstdlib>

using namespace platform;

HANDLE GetProcessHeap()
{
    // Drawn once from the counter of the handle tables, so no open handle equals it.
    static const std::uintptr_t number = next_handle_number();
    return reinterpret_cast<HANDLE>(number);
}

void* platform::allocate_on_heap(HANDLE heap, std::size_t size)
{
    return heap == GetProcessHeap() ? std::malloc(size) : fail<void*>(ERROR_INVALID_HANDLE);
}

BOOL HeapFree(HANDLE heap, DWORD, void* block)
{
    if (heap != GetProcessHeap())
        return fail(ERROR_INVALID_HANDLE);
    std::free(block);
    return TRUE;
}

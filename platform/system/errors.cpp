/*
 * Keeps one last error per thread, starting at ERROR_SUCCESS.
 */
#include "platform/errors.h"

namespace {

thread_local DWORD last_error = ERROR_SUCCESS;

}

DWORD GetLastError()
{
    return last_error;
}

void SetLastError(DWORD error)
{
    last_error = error;
}

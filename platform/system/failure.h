// How a call leaves the reason for its failure.
#pragma once

#include "platform/errors.h"

#include <cerrno>

namespace platform {

// Sets the last error and answers `result`.
template<typename Result = BOOL>
Result fail(LONG error, Result result = {})
{
    SetLastError(error);
    return result;
}

// The device's counterpart of a value of errno.
constexpr LONG device_error(int host_error)
{
    switch (host_error) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
        return ERROR_PATH_NOT_FOUND;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EIO:
        return ERROR_WRITE_FAULT;
    default:
        return ERROR_ACCESS_DENIED;
    }
}

// The result of a host call that answers 0 or sets errno.
inline BOOL host_result(int result)
{
    return result == 0 ? TRUE : fail(device_error(errno));
}

}

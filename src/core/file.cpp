#include "core/file.h"

#include "core/paths.h"
#include "platform/errors.h"
#include "platform/files.h"

#include <limits>

namespace tarvesk {

namespace {

HANDLE open_file(std::u16string_view path, FileMode mode)
{
    const auto open = [&](DWORD access, DWORD creation) {
        return CreateFile(expand_path(path).c_str(), access, FILE_SHARE_READ, nullptr, creation,
            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_RANDOM_ACCESS, nullptr);
    };
    switch (mode) {
    case FileMode::Read:
        return open(GENERIC_READ, OPEN_EXISTING);
    case FileMode::Rewrite:
        return open(GENERIC_WRITE, CREATE_ALWAYS);
    case FileMode::Append:
        return open(GENERIC_WRITE, OPEN_ALWAYS);
    default:
        return open(GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
    }
}

// A failed query answers all ones, and no size or position beyond 2 GiB can be told either.
int offset_or_zero(DWORD answer)
{
    return answer > static_cast<DWORD>(std::numeric_limits<int>::max()) ? 0 : static_cast<int>(answer);
}

}

File::File(std::u16string_view path, FileMode mode)
    : handle(open_file(path, mode))
{
    if (mode != FileMode::Append || !is_open())
        return;
    SetLastError(ERROR_SUCCESS);
    SetFilePointer(handle, 0, nullptr, FILE_END);
    if (GetLastError() != ERROR_SUCCESS)
        close();
}

File::~File()
{
    close();
}

void File::close()
{
    if (is_open())
        CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
}

int File::read(void* buffer, int count)
{
    DWORD moved = 0;
    if (!is_open() || count <= 0 || !ReadFile(handle, buffer, count, &moved, nullptr))
        return 0;
    return static_cast<int>(moved);
}

int File::write(const void* buffer, int count)
{
    DWORD moved = 0;
    if (!is_open() || count <= 0 || !WriteFile(handle, buffer, count, &moved, nullptr))
        return 0;
    return static_cast<int>(moved);
}

int File::skip(int count)
{
    if (!is_open() || count == 0)
        return 0;
    const DWORD before = SetFilePointer(handle, 0, nullptr, FILE_CURRENT);
    const DWORD after = SetFilePointer(handle, count, nullptr, FILE_CURRENT);
    if (before == INVALID_SET_FILE_POINTER || after == INVALID_SET_FILE_POINTER)
        return 0;
    return static_cast<int>(after - before);
}

bool File::is_open() const
{
    return handle != INVALID_HANDLE_VALUE;
}

int File::size() const
{
    return is_open() ? offset_or_zero(GetFileSize(handle, nullptr)) : 0;
}

bool File::seek(int position)
{
    return is_open() && SetFilePointer(handle, position, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER;
}

int File::tell() const
{
    return is_open() ? offset_or_zero(SetFilePointer(handle, 0, nullptr, FILE_CURRENT)) : 0;
}

bool File::flush()
{
    return is_open() && FlushFileBuffers(handle);
}

}

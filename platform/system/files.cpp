#include "platform/files.h"

#include "system/device_path.h"
#include "system/failure.h"
#include "system/host_file.h"
#include "system/kernel_object.h"
#include "system/names.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace platform;

namespace {

constexpr int HIGH_PART_SHIFT = 32;

struct OpenFile : KernelObject, HostFile {
    using HostFile::HostFile;
};

// In 100 ns steps since 1601.
std::uint64_t steps_since_1601(std::int64_t seconds, std::int64_t nanoseconds)
{
    constexpr std::uint64_t UNIX_EPOCH = 11'644'473'600; // Seconds from 1601 to 1970.
    constexpr std::uint64_t STEPS_A_SECOND = 10'000'000;
    constexpr std::uint64_t NANOSECONDS_A_STEP = 100;
    return (UNIX_EPOCH + static_cast<std::uint64_t>(seconds)) * STEPS_A_SECOND
        + static_cast<std::uint64_t>(nanoseconds) / NANOSECONDS_A_STEP;
}

std::int64_t steps_since_1601(const statx_timestamp& time)
{
    return static_cast<std::int64_t>(steps_since_1601(time.tv_sec, time.tv_nsec));
}

FILETIME file_time_of(std::int64_t seconds, std::int64_t nanoseconds)
{
    const std::uint64_t steps = steps_since_1601(seconds, nanoseconds);
    return { static_cast<DWORD>(steps), static_cast<DWORD>(steps >> HIGH_PART_SHIFT) };
}

int access_flags(DWORD access)
{
    if (!(access & GENERIC_WRITE))
        return O_RDONLY;
    return access & GENERIC_READ ? O_RDWR : O_WRONLY;
}

std::optional<int> creation_flags(DWORD creation)
{
    switch (creation) {
    case CREATE_ALWAYS:
        return O_CREAT | O_TRUNC;
    case OPEN_ALWAYS:
        return O_CREAT;
    case OPEN_EXISTING:
        return 0;
    default:
        return std::nullopt;
    }
}

template<typename Number>
void store(Number* target, std::uint64_t value)
{
    if (target)
        *target = static_cast<Number>(value);
}

}

HANDLE CreateFile(LPCWSTR path, DWORD access, DWORD, void*, DWORD creation, DWORD, HANDLE)
{
    const auto flags = creation_flags(creation);
    if (!flags)
        return fail(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    const std::filesystem::path host_path = to_host_path(name_view(path));
    auto file = std::make_shared<OpenFile>(host_path, access_flags(access) | *flags);
    if (!file->is_open())
        return fail(device_error(errno), INVALID_HANDLE_VALUE);
    if (const auto status = file->status(); !status || S_ISDIR(status->st_mode))
        return fail(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);
    return open_handle(std::move(file));
}

BOOL ReadFile(HANDLE handle, void* buffer, DWORD count, DWORD* bytes_read, void*)
{
    store(bytes_read, 0);
    const auto file = object_behind<OpenFile>(handle);
    if (!file)
        return fail(ERROR_INVALID_HANDLE);
    const auto done = file->read(buffer, count);
    if (!done)
        return fail(device_error(errno));
    store(bytes_read, *done);
    return TRUE;
}

BOOL WriteFile(HANDLE handle, const void* buffer, DWORD count, DWORD* written, void*)
{
    const auto file = object_behind<OpenFile>(handle);
    const std::size_t done = file ? file->write(buffer, count) : 0;
    store(written, done);
    if (!file)
        return fail(ERROR_INVALID_HANDLE);
    return done == count ? TRUE : fail(device_error(errno));
}

DWORD SetFilePointer(HANDLE handle, LONG distance, LONG* distance_high, DWORD origin)
{
    static_assert(FILE_BEGIN == SEEK_SET && FILE_CURRENT == SEEK_CUR && FILE_END == SEEK_END);
    const auto file = object_behind<OpenFile>(handle);
    if (!file)
        return fail(ERROR_INVALID_HANDLE, INVALID_SET_FILE_POINTER);
    if (origin > FILE_END)
        return fail(ERROR_INVALID_PARAMETER, INVALID_SET_FILE_POINTER);
    off_t offset = distance;
    if (distance_high)
        offset = off_t { *distance_high } << HIGH_PART_SHIFT | static_cast<DWORD>(distance);
    const off_t position = lseek(file->descriptor(), offset, static_cast<int>(origin));
    if (position < 0)
        return fail(device_error(errno), INVALID_SET_FILE_POINTER);
    store(distance_high, position >> HIGH_PART_SHIFT);
    return static_cast<DWORD>(position);
}

DWORD GetFileSize(HANDLE handle, DWORD* size_high)
{
    const auto file = object_behind<OpenFile>(handle);
    const auto status = file ? file->status() : std::nullopt;
    if (!status)
        return fail(ERROR_INVALID_HANDLE, INVALID_FILE_SIZE);
    store(size_high, status->st_size >> HIGH_PART_SHIFT);
    return static_cast<DWORD>(status->st_size);
}

BOOL FlushFileBuffers(HANDLE handle)
{
    const auto file = object_behind<OpenFile>(handle);
    return file ? host_result(fdatasync(file->descriptor())) : fail(ERROR_INVALID_HANDLE);
}

BOOL DeleteFile(LPCWSTR path)
{
    return host_result(unlink(to_host_path(name_view(path)).c_str()));
}

BOOL GetFileInformationByName(
    LPCWSTR path, FILE_INFO_BY_NAME_CLASS level, void* information, ULONG information_size)
{
    if (level != FileStatBasicByNameInfo || !information
        || information_size < sizeof(FILE_STAT_BASIC_INFORMATION))
        return fail(ERROR_INVALID_PARAMETER);
    struct statx status = {};
    const auto look_at = [&](const std::filesystem::path& host_path) {
        return statx(AT_FDCWD, host_path.c_str(), AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS | STATX_BTIME,
                   &status)
            == 0;
    };
    // Asked again and again for the same file, so searched for only when it is not found as spelled.
    if (!look_at(spelled_host_path(name_view(path))) && !look_at(to_host_path(name_view(path))))
        return host_result(-1);
    auto& data = *static_cast<FILE_STAT_BASIC_INFORMATION*>(information);
    data = {};
    data.FileId = static_cast<std::int64_t>(status.stx_ino);
    if (status.stx_mask & STATX_BTIME)
        data.CreationTime = steps_since_1601(status.stx_btime);
    data.LastWriteTime = steps_since_1601(status.stx_mtime);
    data.ChangeTime = steps_since_1601(status.stx_ctime);
    data.EndOfFile = static_cast<std::int64_t>(status.stx_size);
    data.FileAttributes = S_ISDIR(status.stx_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    data.VolumeSerialNumber = static_cast<std::int64_t>(makedev(status.stx_dev_major, status.stx_dev_minor));
    return TRUE;
}

void GetSystemTimeAsFileTime(FILETIME* now)
{
    timespec time = {};
    clock_gettime(CLOCK_REALTIME, &time);
    if (now)
        *now = file_time_of(time.tv_sec, time.tv_nsec);
}

BOOL MoveFileEx(LPCWSTR from, LPCWSTR to, DWORD flags)
{
    return host_result(renameat2(AT_FDCWD, to_host_path(name_view(from)).c_str(), AT_FDCWD,
        to_host_path(name_view(to)).c_str(), flags & MOVEFILE_REPLACE_EXISTING ? 0 : RENAME_NOREPLACE));
}

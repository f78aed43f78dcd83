/*
 * Carries out the device's file calls on host descriptors. CreateFile translates path and flags,
 * opens the file and puts it behind a handle, which the reading, writing and positioning calls
 * look up again. Calls that take a path translate it each time. Most failures become the last
 * error by way of errno, so nothing may disturb errno between a host call and its translation.
 */
#include "platform/files.h"

#include "system/device_path.h"
#include "system/failure.h"
#include "system/host_file.h"
#include "system/host_file_status.h"
#include "system/kernel_object.h"
#include "system/names.h"

#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace platform;

namespace {

constexpr int HIGH_PART_SHIFT = 32;

struct OpenFile : KernelObject, HostFile {
    using HostFile::HostFile;
};

// Without GENERIC_WRITE the file is opened for reading, even when `access` asks for nothing.
int access_flags(DWORD access)
{
    if (!(access & GENERIC_WRITE))
        return O_RDONLY;
    return access & GENERIC_READ ? O_RDWR : O_WRONLY;
}

// CREATE_ALWAYS empties a file that exists, OPEN_ALWAYS keeps its contents. Any other mode than
// these three is empty, which CreateFile refuses.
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

// Output parameters are optional, so a null target is skipped. The cast keeps only the low bits
// that fit.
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
    // The host opens a folder for reading without complaint, so it is turned away here. Returning
    // drops the only reference, which closes the descriptor.
    if (const auto status = host_file_status(file->descriptor()); !status || status->is_folder)
        return fail(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);
    return open_handle(std::move(file));
}

BOOL ReadFile(HANDLE handle, void* buffer, DWORD count, DWORD* bytes_read, void*)
{
    // Cleared first, so a failed read reports no bytes.
    store(bytes_read, 0);
    const auto file = object_behind<OpenFile>(handle);
    if (!file)
        return fail(ERROR_INVALID_HANDLE);
    const auto done = file->read(buffer, count);
    if (!done)
        return fail(device_error(errno));
    // At the end of the file the call succeeds with 0 bytes.
    store(bytes_read, *done);
    return TRUE;
}

BOOL WriteFile(HANDLE handle, const void* buffer, DWORD count, DWORD* written, void*)
{
    const auto file = object_behind<OpenFile>(handle);
    const std::size_t done = file ? file->write(buffer, count) : 0;
    // Stored before the checks, so a write that stops halfway still reports how far it came.
    store(written, done);
    if (!file)
        return fail(ERROR_INVALID_HANDLE);
    return done == count ? TRUE : fail(device_error(errno));
}

DWORD SetFilePointer(HANDLE handle, LONG distance, LONG* distance_high, DWORD origin)
{
    // Lets `origin` go to lseek unchanged.
    static_assert(FILE_BEGIN == SEEK_SET && FILE_CURRENT == SEEK_CUR && FILE_END == SEEK_END);
    const auto file = object_behind<OpenFile>(handle);
    if (!file)
        return fail(ERROR_INVALID_HANDLE, INVALID_SET_FILE_POINTER);
    if (origin > FILE_END)
        return fail(ERROR_INVALID_PARAMETER, INVALID_SET_FILE_POINTER);
    off_t offset = distance;
    // The low half must be unsigned here, or its top bit would spread over the high half. High 0
    // with low 0x80000000 is 2 GiB forward, while -1 in both halves is one byte back. Without a
    // high part the distance is signed by itself.
    if (distance_high)
        offset = off_t { *distance_high } << HIGH_PART_SHIFT | static_cast<DWORD>(distance);
    const off_t position = lseek(file->descriptor(), offset, static_cast<int>(origin));
    if (position < 0)
        return fail(device_error(errno), INVALID_SET_FILE_POINTER);
    // The high half is written back only on success; on failure the caller's value stays.
    store(distance_high, position >> HIGH_PART_SHIFT);
    return static_cast<DWORD>(position);
}

DWORD GetFileSize(HANDLE handle, DWORD* size_high)
{
    const auto file = object_behind<OpenFile>(handle);
    // An unknown handle and a failed status both end as ERROR_INVALID_HANDLE.
    const auto status = file ? host_file_status(file->descriptor()) : std::nullopt;
    if (!status)
        return fail(ERROR_INVALID_HANDLE, INVALID_FILE_SIZE);
    store(size_high, status->stamp.size >> HIGH_PART_SHIFT);
    return static_cast<DWORD>(status->stamp.size);
}

BOOL FlushFileBuffers(HANDLE handle)
{
    const auto file = object_behind<OpenFile>(handle);
    // fdatasync waits for the contents and what is needed to read them back, but not for the file
    // times.
    return file ? host_result(fdatasync(file->descriptor())) : fail(ERROR_INVALID_HANDLE);
}

BOOL DeleteFile(LPCWSTR path)
{
    // unlink refuses folders, and removes a link rather than the file it leads to.
    return host_result(unlink(to_host_path(name_view(path)).c_str()));
}

BOOL GetFileInformationByName(
    LPCWSTR path, FILE_INFO_BY_NAME_CLASS level, void* information, ULONG information_size)
{
    if (level != FileStatBasicByNameInfo || !information
        || information_size < sizeof(FILE_STAT_BASIC_INFORMATION))
        return fail(ERROR_INVALID_PARAMETER);
    // Asked again and again for the same file, so searched for only when it is not found as spelled.
    std::optional<HostFileStatus> status = host_file_status(spelled_host_path(name_view(path)).c_str());
    if (!status)
        status = host_file_status(to_host_path(name_view(path)).c_str());
    // Here errno stems from the second look, and the -1 merely makes host_result translate it.
    if (!status)
        return host_result(-1);
    auto& data = *static_cast<FILE_STAT_BASIC_INFORMATION*>(information);
    // Clears the members that are not set below, so the caller's old bytes do not pass for
    // answers.
    data = {};
    data.FileId = status->stamp.number;
    data.CreationTime = status->stamp.created;
    data.LastWriteTime = status->stamp.written;
    data.ChangeTime = status->stamp.changed;
    data.EndOfFile = status->stamp.size;
    data.FileAttributes = status->is_folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    data.VolumeSerialNumber = status->stamp.volume;
    return TRUE;
}

void GetSystemTimeAsFileTime(FILETIME* now)
{
    const auto steps = static_cast<std::uint64_t>(host_file_time_now());
    if (now)
        *now = { static_cast<DWORD>(steps), static_cast<DWORD>(steps >> HIGH_PART_SHIFT) };
}

BOOL MoveFileEx(LPCWSTR from, LPCWSTR to, DWORD flags)
{
    // RENAME_NOREPLACE has the host check and rename in one step, so a target created in the
    // meantime is not overwritten. An existing one gives EEXIST, which device_error turns into
    // ERROR_ACCESS_DENIED.
    return host_result(renameat2(AT_FDCWD, to_host_path(name_view(from)).c_str(), AT_FDCWD,
        to_host_path(name_view(to)).c_str(), flags & MOVEFILE_REPLACE_EXISTING ? 0 : RENAME_NOREPLACE));
}

/*
 * Owns a host descriptor, with -1 for none, and repeats calls that a signal interrupts. Reading
 * and writing loop, since the host may transfer less than asked in one step.
 */
#include "system/host_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

// The mode matters only when `flags` create the file, and the umask still narrows it.
HostFile::HostFile(const std::filesystem::path& path, int flags)
    : descriptor_(TEMP_FAILURE_RETRY(open(path.c_str(), flags | O_CLOEXEC, DEFFILEMODE)))
{
}

HostFile::HostFile(HostFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1))
{
}

HostFile& HostFile::operator=(HostFile&& other) noexcept
{
    // The old file passes to `other`, whose destructor closes it.
    std::swap(descriptor_, other.descriptor_);
    return *this;
}

HostFile::~HostFile()
{
    if (is_open())
        close(descriptor_);
}

std::optional<std::size_t> HostFile::read(void* buffer, std::size_t count) const
{
    std::size_t done = 0;
    while (done < count) {
        const auto step =
            TEMP_FAILURE_RETRY(::read(descriptor_, static_cast<char*>(buffer) + done, count - done));
        // Bytes read before the error are not reported, though the file position has moved past
        // them.
        if (step < 0)
            return std::nullopt;
        if (step == 0)
            break;
        done += step;
    }
    return done;
}

std::size_t HostFile::write(const void* buffer, std::size_t count) const
{
    std::size_t done = 0;
    while (done < count) {
        const auto step =
            TEMP_FAILURE_RETRY(::write(descriptor_, static_cast<const char*>(buffer) + done, count - done));
        if (step <= 0)
            break;
        done += step;
    }
    return done;
}

bool HostFile::lock(int operation) const
{
    // With LOCK_NB a lock held elsewhere answers false at once; without it the call waits.
    return TEMP_FAILURE_RETRY(flock(descriptor_, operation)) == 0;
}

}

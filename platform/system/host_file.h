// An open file of the host. Programs that this process starts do not inherit it.
#pragma once

#include <filesystem>
#include <optional>

namespace platform {

class HostFile {
public:
    HostFile() = default;

    // `flags` are those of open(2). On failure the file is closed and errno tells why.
    HostFile(const std::filesystem::path& path, int flags);
    HostFile(HostFile&& other) noexcept;
    HostFile& operator=(HostFile&& other) noexcept;
    ~HostFile();

    bool is_open() const { return descriptor_ >= 0; }
    int descriptor() const { return descriptor_; }

    // Fewer bytes than asked for arrive only at the end of the file.
    std::optional<std::size_t> read(void* buffer, std::size_t count) const;

    // Fewer bytes than given are written only on failure.
    std::size_t write(const void* buffer, std::size_t count) const;

    // `operation` is that of flock(2).
    bool lock(int operation) const;

private:
    int descriptor_ = -1;
};

}

// A file that is open for the life of the object. A failed open reports nothing: ask is_open.
#pragma once

#include "core/byte_reader.h"
#include "core/byte_writer.h"
#include "core/non_copyable.h"
#include "platform/types.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvesk {

// What tells whether a file has changed: the time of its last write and its size.
struct FileStamp {
    std::uint64_t written = 0; // In the steps of `current_file_time`.
    std::uint64_t size = 0;

    bool operator==(const FileStamp&) const = default;
};

// Nothing when there is no such file. The path goes through expand_path.
std::optional<FileStamp> stamp_of(std::u16string_view path);

// The time by the clock of the files' times, in 100 ns steps.
std::uint64_t current_file_time();

// All but Read create a missing file.
enum class FileMode { Read, Rewrite, Append, ReadWrite };

class File final : public ByteReader, public ByteWriter, NonCopyable {
public:
    // The path goes through expand_path.
    File(std::u16string_view path, FileMode mode);
    ~File() override;

    int read(void* buffer, int count) override;
    int write(const void* buffer, int count) override;
    int skip(int count) override;
    bool is_open() const override;
    int size() const override;
    bool seek(int position) override;
    int tell() const override;

    // Answers whether what was written has reached the storage.
    bool flush();

private:
    void close();

    HANDLE handle;
};

}

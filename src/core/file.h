// A file that is open for the life of the object. A failed open reports nothing: ask is_open.
#pragma once

#include "core/byte_reader.h"
#include "core/byte_writer.h"
#include "core/non_copyable.h"
#include "platform/types.h"

#include <string_view>

namespace tarvesk {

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

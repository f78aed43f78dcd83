// Writes a text file as UTF-16LE. A file that is empty when it is opened gets the byte-order mark.
#pragma once

#include "core/file.h"
#include "core/output_stream.h"

namespace tarvesk {

inline constexpr std::string_view BYTE_ORDER_MARK = "\xFF\xFE";

class TextFileStream final : public OutputStream {
public:
    TextFileStream(std::u16string_view path, FileMode mode);

    void write(const char16_t* begin, const char16_t* end) override;
    void flush() override;

    // Whether any write or flush so far fell short.
    bool has_failed() const { return failed; }

private:
    void write_bytes(const void* bytes, size_t count);

    File file;
    bool failed = false;
};

}

// Builds the bytes of a little-endian file. Each number is cut to the width of its field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvesk::tools {

class ByteWriter {
public:
    const std::string& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }

    void put8(std::uint64_t value) { put(value, 1); }
    void put16(std::uint64_t value) { put(value, 2); }
    void put32(std::uint64_t value) { put(value, 4); }
    void put_zeros(std::size_t count) { bytes_.append(count, '\0'); }
    void put_bytes(std::string_view bytes) { bytes_ += bytes; }
    void align4() { put_zeros((4 - size() % 4) % 4); }

    void put_text(std::u16string_view text)
    {
        for (const char16_t unit : text)
            put16(unit);
    }

    // Fills in a field whose value was not known when it was written.
    void patch32(std::size_t offset, std::uint64_t value)
    {
        ByteWriter field;
        field.put32(value);
        bytes_.replace(offset, field.size(), field.bytes());
    }

private:
    void put(std::uint64_t value, int width)
    {
        for (int i = 0; i < width; ++i)
            bytes_ += static_cast<char>(value >> (8 * i));
    }

    std::string bytes_;
};

}

// A range of bytes in a block that copies and slices share until one of them is written to.
#pragma once

#include "core/counted_pointer.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tarvesk {

class Buffer {
public:
    explicit Buffer(int size = 0);
    Buffer(int size, const void* bytes);

    // There are no moves, so a buffer always has a block.
    Buffer(const Buffer&) = default;
    Buffer& operator=(const Buffer&) = default;

    // A part of the source. Whatever lies outside the source is cut off.
    static Buffer slice(const Buffer& source, int offset, int length);

    int size() const { return length; }
    std::span<const std::uint8_t> bytes() const
    {
        return { block->data() + offset, static_cast<size_t>(length) };
    }

    // For writing: makes the bytes this buffer's own first.
    std::uint8_t* data();

    // Copies as much of the other as fits behind the position, and answers the count.
    int copy_from(int position, const Buffer& other);

private:
    using Block = std::vector<std::uint8_t>;

    CountedPointer<Block> block;
    int offset = 0;
    int length;
};

}

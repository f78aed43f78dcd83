#include "core/buffer.h"

#include <algorithm>

namespace tarvesk {

Buffer::Buffer(int size)
    : block(std::make_unique<Block>(std::max(size, 0)))
    , length(std::max(size, 0))
{
}

Buffer::Buffer(int size, const void* bytes)
    : Buffer(size)
{
    std::copy_n(static_cast<const std::uint8_t*>(bytes), length, block->data());
}

Buffer Buffer::slice(const Buffer& source, int offset, int length)
{
    const std::int64_t begin = std::clamp(offset, 0, source.length);
    const auto end = std::clamp<std::int64_t>(std::int64_t { offset } + length, begin, source.length);

    Buffer part = source;
    part.offset += static_cast<int>(begin);
    part.length = static_cast<int>(end - begin);
    return part;
}

std::uint8_t* Buffer::data()
{
    if (block.is_shared())
        *this = Buffer(length, bytes().data());
    return block->data() + offset;
}

int Buffer::copy_from(int position, const Buffer& other)
{
    if (position < 0 || position > length)
        return 0;
    // The slice shares the other's block, so the source stays intact when the other is this buffer.
    const Buffer source = slice(other, 0, length - position);
    std::ranges::copy(source.bytes(), data() + position);
    return source.length;
}

}

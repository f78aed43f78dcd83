#include "core/text_file_stream.h"

namespace tarvesk {

TextFileStream::TextFileStream(std::u16string_view path, FileMode mode)
    : file(path, mode)
{
    if (file.size() == 0)
        write_bytes(BYTE_ORDER_MARK.data(), BYTE_ORDER_MARK.size());
}

void TextFileStream::write(const char16_t* begin, const char16_t* end)
{
    write_bytes(begin, (end - begin) * sizeof(char16_t));
}

void TextFileStream::flush()
{
    failed |= !file.flush();
}

void TextFileStream::write_bytes(const void* bytes, size_t count)
{
    const int wanted = static_cast<int>(count);
    failed |= file.write(bytes, wanted) != wanted;
}

}

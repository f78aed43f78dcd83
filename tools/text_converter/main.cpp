// Turns a UTF-8 text file into the device's form: UTF-16LE after a byte-order mark.

#include "common/byte_writer.h"
#include "common/host_files.h"
#include "common/tool_main.h"
#include "common/wide_text.h"

namespace tarvesk::tools {

void tool_main(const std::vector<std::string>& arguments)
{
    constexpr char16_t BYTE_ORDER_MARK = 0xFEFF;
    if (arguments.size() != 2)
        throw std::invalid_argument("usage: text-converter SOURCE OUTPUT");

    const std::u16string text = widen(read_file(arguments[0]), { arguments[0] });
    ByteWriter file;
    if (!text.starts_with(BYTE_ORDER_MARK))
        file.put16(BYTE_ORDER_MARK);
    file.put_text(text);
    write_file(arguments[1], file.bytes());
}

}

#include "core/text_file.h"

#include "core/array_holder.h"
#include "core/paths.h"
#include "core/text_file_stream.h"
#include "platform/files.h"
#include "platform/processes.h"

#include <cstring>

namespace tarvesk {

namespace {

bool write_text_file(std::u16string_view path, std::u16string_view text)
{
    TextFileStream stream(path, FileMode::Rewrite);
    stream << text;
    stream.flush();
    return !stream.has_failed();
}

}

bool read_text(ByteReader& reader, std::string& narrow_text, std::u16string& wide_text, int maximum)
{
    const int count = std::max(0, std::min(maximum, reader.size() - reader.tell()));
    const ArrayHolder<char> buffer = std::make_unique<char[]>(count);
    const int arrived = reader.read(buffer.get(), count);

    std::string_view bytes(buffer.get(), arrived);
    const bool is_wide = count % 2 == 0 && bytes.starts_with(BYTE_ORDER_MARK);
    if (arrived != count)
        return is_wide;

    if (is_wide) {
        bytes.remove_prefix(BYTE_ORDER_MARK.size());
        wide_text.resize(bytes.size() / sizeof(char16_t));
        std::memcpy(wide_text.data(), bytes.data(), bytes.size());
    } else {
        narrow_text = bytes;
    }
    return is_wide;
}

std::u16string read_text_file(ByteReader& reader, int maximum)
{
    std::string narrow_text;
    std::u16string text;
    if (!read_text(reader, narrow_text, text, maximum))
        widen(narrow_text, text);
    return text;
}

bool replace_text_file(std::u16string_view path, std::u16string_view text)
{
    // Two processes may be saving the same file, so each has a draft of its own.
    const std::u16string target = expand_path(path);
    const std::u16string draft = make_text(target, u".", long { GetCurrentProcessId() }, u".new");
    if (write_text_file(draft, text) && MoveFileEx(draft.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    DeleteFile(draft.c_str());
    return false;
}

}

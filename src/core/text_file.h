// Reading and replacing a text file as a whole.
#pragma once

#include "core/byte_reader.h"

#include <string>
#include <string_view>

namespace tarvesk {

// Reads the rest, at most `maximum` bytes. An even number of bytes that starts with the byte-order mark is
// UTF-16: it goes to `wide_text` and the answer is true. Anything else goes to `narrow_text`. After a
// short read both are as they were.
bool read_text(ByteReader& reader, std::string& narrow_text, std::u16string& wide_text, int maximum);

// The same, with narrow text widened.
std::u16string read_text_file(ByteReader& reader, int maximum);

// Writes the text beside the file and renames it, so that a reader, a kill or a full disk meets the old
// file or the new one, never half of one. False when the old one stays.
bool replace_text_file(std::u16string_view path, std::u16string_view text);

}

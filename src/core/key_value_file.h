// The line format of every text data file, read into a dictionary.
//
// A line is a key, then white space or one '=', then the value up to the end of the line. There are no
// comments, quotes or escapes, and of two lines with one key the later wins.
#pragma once

#include "core/parse.h"

#include <map>
#include <string>
#include <string_view>

namespace tarvesk {

class KeyValueFile {
public:
    using Entries = std::map<std::u16string, std::u16string, std::less<>>;

    KeyValueFile() = default;

    // A missing file gives an empty dictionary.
    explicit KeyValueFile(std::u16string_view path);
    virtual ~KeyValueFile() = default;

    // `parse` adds the file's entries; `load` replaces the entries and the path. When the file cannot be
    // opened, both answer false and change nothing.
    bool parse(std::u16string_view path);
    bool load(std::u16string_view path);

    std::u16string get(std::u16string_view key, std::u16string_view fallback) const;
    bool lookup(std::u16string_view key, std::u16string& value) const;

    // The key itself when it is missing.
    std::u16string translate(std::u16string_view key) const;

    const Entries& entries() const { return entries_; }
    const std::u16string& path() const { return path_; }

private:
    Entries entries_;
    std::u16string path_;
};

// False when the key is missing or from_string fails on its value.
template<typename Value>
bool get_value(const KeyValueFile& file, std::u16string_view key, Value& out)
{
    std::u16string text;
    return file.lookup(key, text) && from_string(text, out);
}

}

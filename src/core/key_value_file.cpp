#include "core/key_value_file.h"

#include "core/file.h"
#include "core/text_file.h"
#include "platform/text.h"

#include <limits>

namespace tarvesk {

namespace {

bool ends_line(char16_t character)
{
    return character == u'\r' || character == u'\n';
}

bool ends_key(char16_t character)
{
    return character == u'=' || IsCharSpace(character);
}

void add_line(KeyValueFile::Entries& entries, const char16_t* first, const char16_t* last)
{
    const char16_t* key_end = std::find_if(first, last, ends_key);
    if (key_end == first)
        return;
    const char16_t* value =
        key_end != last && *key_end == u'=' ? key_end + 1 : skip_whitespace(key_end, last);
    entries[{ first, key_end }].assign(value, last);
}

}

KeyValueFile::KeyValueFile(std::u16string_view path)
    : path_(path)
{
    parse(path);
}

bool KeyValueFile::parse(std::u16string_view path)
{
    File file(path, FileMode::Read);
    if (!file.is_open())
        return false;

    const std::u16string text = read_text_file(file, std::numeric_limits<int>::max());
    const char16_t* const end = text.data() + text.size();
    for (const char16_t* line = skip_whitespace(text.data(), end); line != end;) {
        const char16_t* line_end = std::find_if(line, end, ends_line);
        add_line(entries_, line, line_end);
        line = skip_whitespace(line_end, end);
    }
    return true;
}

bool KeyValueFile::load(std::u16string_view path)
{
    KeyValueFile loaded;
    if (!loaded.parse(path))
        return false;
    path_ = path;
    entries_.swap(loaded.entries_);
    return true;
}

std::u16string KeyValueFile::get(std::u16string_view key, std::u16string_view fallback) const
{
    std::u16string value;
    if (!lookup(key, value))
        value = fallback;
    return value;
}

bool KeyValueFile::lookup(std::u16string_view key, std::u16string& value) const
{
    const auto entry = entries_.find(key);
    if (entry == entries_.end())
        return false;
    value = entry->second;
    return true;
}

std::u16string KeyValueFile::translate(std::u16string_view key) const
{
    return get(key, key);
}

}

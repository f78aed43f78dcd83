// The keys and values of a registry, and their form as text:
//
//     [HKEY_CURRENT_USER\Software\Orlent]
//     Log=00000004:01000000
//
// A value is its name, its type and its bytes, the last two in hexadecimal.
#pragma once

#include "platform/types.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct RegistryValue {
    std::u16string name;
    DWORD type = 0;
    std::vector<BYTE> bytes;

    bool operator==(const RegistryValue&) const = default;
};

// A key's path is the root's name and the names below it, with single backslashes between them. Paths
// and names keep the letter case in which they were first given, and are found in any.
class RegistryTree {
public:
    static constexpr char16_t SEPARATOR = u'\\';

    // Passes over lines that make no sense.
    static RegistryTree parse(const std::string& text);
    std::string to_text() const;

    bool has_key(std::u16string_view path) const;
    std::optional<std::u16string> sub_key_name(std::u16string_view path, DWORD index) const;
    const RegistryValue* find_value(std::u16string_view path, std::u16string_view name) const;

    // Both add the keys that are missing on the way.
    void add_key(std::u16string_view path);
    void set_value(std::u16string_view path, RegistryValue value);

    // Takes everything below the key with it.
    void remove_key(std::u16string_view path);

    bool operator==(const RegistryTree&) const = default;

private:
    struct Key {
        std::u16string path;
        std::map<std::u16string, RegistryValue> values; // By folded name.

        bool operator==(const Key&) const = default;
    };

    std::map<std::u16string, Key> keys; // By folded path.
};

}

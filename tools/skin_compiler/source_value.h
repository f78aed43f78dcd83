// A piece of a skin's source: YAML as a plain tree in which every value knows its line.
#pragma once

#include "common/build_error.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvesk::tools {

struct SourceValue {
    enum class Kind { Empty, Scalar, List, Map };

    Kind kind = Kind::Empty;
    Location where;
    std::string key; // The name under which a map holds this value.
    std::string tag; // "font" for a value written after !font.
    std::string text;
    bool quoted = false;
    std::vector<SourceValue> items; // Of a list or a map, in the source's order.

    [[noreturn]] void fail(const std::string& message) const;

    // These fail when the value is of another kind. An empty value serves as an empty list or map.
    const std::string& scalar() const;
    const std::vector<SourceValue>& list() const;
    const std::vector<SourceValue>& map() const;
    int integer(int min, int max) const;
    bool boolean() const;

    // A map's entry, or null.
    const SourceValue* find(std::string_view name) const;
    void allow_only(std::initializer_list<std::string_view> names) const;
};

SourceValue parse_source(const std::string& text, const std::string& file_name);

// A decimal number with an optional minus sign and nothing else.
std::optional<long long> parse_integer(std::string_view text);

}

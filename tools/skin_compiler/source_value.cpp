#include "skin_compiler/source_value.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <yaml-cpp/yaml.h>

namespace tarvesk::tools {

namespace {

// Ends the conversion of an alias that contains itself.
constexpr int MAX_YAML_DEPTH = 256;

SourceValue convert(const YAML::Node& node, const Location& where, int depth);

void convert_entries(const YAML::Node& node, SourceValue& map, int depth)
{
    std::set<std::string> keys;
    for (const auto& entry : node) {
        const Location where { map.where.file, entry.first.Mark().line + 1 };
        if (!entry.first.IsScalar())
            throw BuildError(where, "a key must be plain text");
        const std::string& key = entry.first.Scalar();
        if (!keys.insert(key).second)
            throw BuildError(where, "'" + key + "' is given twice");
        map.items.push_back(convert(entry.second, where, depth + 1));
        map.items.back().key = key;
    }
}

SourceValue convert(const YAML::Node& node, const Location& where, int depth)
{
    if (depth > MAX_YAML_DEPTH)
        throw BuildError(where, "the source is nested too deeply");

    SourceValue value;
    value.where = where;
    value.quoted = node.Tag() == "!";
    if (node.Tag().size() > 1)
        value.tag = node.Tag().substr(1);

    if (node.IsScalar()) {
        value.kind = SourceValue::Kind::Scalar;
        value.text = node.Scalar();
    } else if (node.IsSequence()) {
        value.kind = SourceValue::Kind::List;
        for (const YAML::Node& item : node)
            value.items.push_back(convert(item, { where.file, item.Mark().line + 1 }, depth + 1));
    } else if (node.IsMap()) {
        value.kind = SourceValue::Kind::Map;
        convert_entries(node, value, depth);
    }
    return value;
}

}

void SourceValue::fail(const std::string& message) const
{
    throw BuildError(where, key.empty() ? message : "'" + key + "': " + message);
}

const std::string& SourceValue::scalar() const
{
    if (kind != Kind::Scalar)
        fail("expected a single value");
    return text;
}

const std::vector<SourceValue>& SourceValue::list() const
{
    if (kind != Kind::List && kind != Kind::Empty)
        fail("expected a list");
    return items;
}

const std::vector<SourceValue>& SourceValue::map() const
{
    if (kind != Kind::Map && kind != Kind::Empty)
        fail("expected keys with values");
    return items;
}

int SourceValue::integer(int min, int max) const
{
    const std::optional<long long> number = parse_integer(scalar());
    if (!number || *number < min || *number > max)
        fail(
            "expected a number from " + std::to_string(min) + " to " + std::to_string(max) + ", not " + text);
    return static_cast<int>(*number);
}

bool SourceValue::boolean() const
{
    if (scalar() != "true" && text != "false")
        fail("expected true or false");
    return text == "true";
}

const SourceValue* SourceValue::find(std::string_view name) const
{
    for (const SourceValue& entry : map()) {
        if (entry.key == name)
            return &entry;
    }
    return nullptr;
}

void SourceValue::allow_only(std::initializer_list<std::string_view> names) const
{
    for (const SourceValue& entry : map()) {
        if (std::find(names.begin(), names.end(), entry.key) == names.end())
            entry.fail("unknown key");
    }
}

SourceValue parse_source(const std::string& text, const std::string& file_name)
{
    try {
        return convert(YAML::Load(text), { file_name, 1 }, 0);
    } catch (const YAML::Exception& error) {
        throw BuildError({ file_name, error.mark.line + 1 }, error.msg);
    }
}

std::optional<long long> parse_integer(std::string_view text)
{
    long long number = 0;
    const char* end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, number);
    if (parsed.ec != std::errc() || parsed.ptr != end)
        return std::nullopt;
    return number;
}

}

/*
 * Keeps the registry in memory as a sorted map from folded full paths to keys, and converts it to
 * and from the text of its file. Lookups fold the name they are given, while the stored keys and
 * values keep the spelling they were first added with. add_key and remove_key together see to it
 * that a key's parents are present as long as it is, which listing sub keys depends on.
 */
#include "system/registry_tree.h"

#include "system/names.h"

#include <sstream>

namespace platform {

namespace {

constexpr int BYTE_DIGITS = 2;
constexpr int TYPE_DIGITS = 8;

// Reads a line such as "Size=00000004:2A00" as the name "Size", type 4 and the bytes 42 and 0.
// escape spells "=" and ":" in names as "%003D" and "%003A", so the first of each is the
// separator.
std::optional<RegistryValue> parse_value(std::string_view line)
{
    const std::size_t equals = line.find('=');
    // Without a "=" the search starts at npos and finds nothing, so one test covers both signs.
    const std::size_t colon = line.find(':', equals);
    if (colon == line.npos)
        return std::nullopt;
    const auto name = unescape(line.substr(0, equals));
    const auto type = from_hex(line.substr(equals + 1, colon - equals - 1));
    if (!name || !type)
        return std::nullopt;

    RegistryValue value = { *name, *type, {} };
    for (std::size_t i = colon + 1; i < line.size(); i += BYTE_DIGITS) {
        const auto byte = from_hex(line.substr(i, BYTE_DIGITS));
        if (!byte)
            return std::nullopt;
        value.bytes.push_back(static_cast<BYTE>(*byte));
    }
    return value;
}

}

RegistryTree RegistryTree::parse(const std::string& text)
{
    RegistryTree tree;
    std::optional<std::u16string> path;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with('[')) {
            // A malformed header clears the path, so the values under it are skipped rather than
            // added to the key before.
            path = line.ends_with(']') ? unescape(line.substr(1, line.size() - 2)) : std::nullopt;
            if (path)
                tree.add_key(*path);
        } else if (auto value = parse_value(line); value && path) {
            // Values ahead of the first header, and lines that do not parse, are passed over
            // without failing the rest.
            tree.set_value(*path, std::move(*value));
        }
    }
    return tree;
}

std::string RegistryTree::to_text() const
{
    std::string text;
    for (const auto& [folded_path, key] : keys) {
        // Keys without values are written too, or they would be lost at the next reading.
        text += '[' + escape(key.path) + "]\n";
        for (const auto& [folded_name, value] : key.values) {
            text += escape(value.name) + '=' + to_hex(value.type, TYPE_DIGITS) + ':';
            for (const BYTE byte : value.bytes)
                text += to_hex(byte, BYTE_DIGITS);
            text += '\n';
        }
    }
    return text;
}

bool RegistryTree::has_key(std::u16string_view path) const
{
    // A path without a separator is a root, which exists even in an empty tree.
    const bool is_root = path.find(SEPARATOR) == path.npos;
    return is_root || keys.contains(fold_case(path));
}

std::optional<std::u16string> RegistryTree::sub_key_name(std::u16string_view path, DWORD index) const
{
    const std::u16string prefix = fold_case(path) + SEPARATOR;
    // Sorting puts all paths with the prefix side by side, deeper ones included. Only those
    // without a further separator count: with A\B, A\B\C and A\D, index 1 under A is "D". The
    // index is lowered only for such direct sub keys.
    for (auto key = keys.lower_bound(prefix); key != keys.end() && key->first.starts_with(prefix); ++key) {
        if (key->first.find(SEPARATOR, prefix.size()) == prefix.npos && index-- == 0)
            return key->second.path.substr(prefix.size());
    }
    return std::nullopt;
}

// The pointer is into the tree and ends with it, or with the removal of the key.
const RegistryValue* RegistryTree::find_value(std::u16string_view path, std::u16string_view name) const
{
    const auto key = keys.find(fold_case(path));
    if (key == keys.end())
        return nullptr;
    const auto value = key->second.values.find(fold_case(name));
    return value == key->second.values.end() ? nullptr : &value->second;
}

void RegistryTree::add_key(std::u16string_view path)
{
    // Climbs from the key to its root and stops at the first one present, whose parents are then
    // present as well. At a root, rfind finds nothing and the path stays the same, so the next try
    // fails and the loop ends.
    while (keys.try_emplace(fold_case(path), Key { std::u16string(path), {} }).second)
        path = path.substr(0, path.rfind(SEPARATOR));
}

void RegistryTree::set_value(std::u16string_view path, RegistryValue value)
{
    add_key(path);
    // A new value is copied in whole; one already there is only found, keeping its name's
    // spelling, and gets its type and bytes below.
    RegistryValue& stored =
        keys[fold_case(path)].values.try_emplace(fold_case(value.name), value).first->second;
    stored.type = value.type;
    stored.bytes = std::move(value.bytes);
}

void RegistryTree::remove_key(std::u16string_view path)
{
    const std::u16string folded = fold_case(path);
    // The separator keeps siblings apart: removing A\B takes A\B\C along but leaves A\BC.
    const std::u16string below = folded + SEPARATOR;
    std::erase_if(keys, [&](const auto& key) { return key.first == folded || key.first.starts_with(below); });
}

}

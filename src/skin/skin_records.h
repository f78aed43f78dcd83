// Finds the array of one type of record in a node.
#pragma once

#include "skin/skin_format.h"

#include <cstddef>
#include <type_traits>

namespace tarvesk {

// In bytes from the start of the node.
struct ArrayBounds {
    int begin;
    int end;
};

template<typename Record>
constexpr ArrayBounds array_bounds(const SkinNode& node)
{
    if constexpr (std::is_same_v<Record, IntegerNode>)
        return { node.integers, node.fonts };
    else if constexpr (std::is_same_v<Record, FontNode>)
        return { node.fonts, node.points };
    else if constexpr (std::is_same_v<Record, PointNode>)
        return { node.points, node.strings };
    else if constexpr (std::is_same_v<Record, StringNode>)
        return { node.strings, node.pictures };
    else if constexpr (std::is_same_v<Record, PictureNode>)
        return { node.pictures, node.colors };
    else
        return { node.colors, node.colors_end };
}

// Bytes left over at the end of the array do not count.
template<typename Record>
constexpr int record_count(const SkinNode& node)
{
    const ArrayBounds bounds = array_bounds<Record>(node);
    return (bounds.end - bounds.begin) / int { sizeof(Record) };
}

// The node must be one of a skin that has passed find_flaw.
template<typename Record>
std::span<const Record> records_of(const SkinNode& node)
{
    const size_t count = record_count<Record>(node);
    if (count == 0)
        return {};
    const std::byte* first = reinterpret_cast<const std::byte*>(&node) + array_bounds<Record>(node).begin;
    return { reinterpret_cast<const Record*>(first), count };
}

}

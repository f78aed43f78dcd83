// The records of a binary skin file. They are used in place, so they are laid out exactly as in the file:
// little-endian, each field aligned to its width, texts as zero-terminated UTF-16.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>

namespace tarvesk {

static_assert(std::endian::native == std::endian::little);

constexpr std::array<char16_t, 4> SKIN_MAGIC = { 0x0421, 0x043A, 0x0438, 0x043D };

// In place of the file offset of a TreeNode.
constexpr std::int32_t NO_NODE = -1;

// The string table holds the picture names, the font descriptions and the plain strings, in this order.
struct SkinHeader {
    std::array<char16_t, 4> magic;
    std::array<std::int32_t, 16> reserved;
    std::int32_t root;
    std::int32_t picture_count;
    std::int32_t font_count;
    std::int32_t string_table;
    std::int32_t string_count;
};

// The body of a node: one array of records for each type of value, sorted by key, and its children.
struct SkinNode {
    // In bytes from the start of this record. Each array ends where the next begins.
    std::uint16_t integers;
    std::uint16_t fonts;
    std::uint16_t points;
    std::uint16_t strings;
    std::uint16_t pictures;
    std::uint16_t colors;
    std::uint16_t colors_end;

    std::uint16_t child_count;

    // The file offsets of the children, which follow this record. Properties::node_at resolves them.
    std::span<const std::int32_t> children() const
    {
        return { reinterpret_cast<const std::int32_t*>(this + 1), child_count };
    }

    bool has_integers_or_fonts() const { return integers != points; }
    bool has_points() const { return points != strings; }
};

// The named nodes form a search tree. All three numbers are file offsets.
struct TreeNode {
    std::int32_t left;
    std::int32_t right;
    std::int32_t name;
    SkinNode body;
};

// What every typed record starts with: the file offset of its key.
struct Node {
    std::uint16_t key;
};

struct IntegerNode : Node {
    std::int32_t value;
};

struct FontNode : Node {
    std::int32_t index;
};

struct PointNode : Node {
    std::uint16_t unused;
    std::int16_t x;
    std::int16_t y;
};

struct StringNode : Node {
    std::uint16_t index;
};

struct PictureNode : Node {
    struct Corner {
        std::uint16_t x;
        std::uint16_t y;
    };

    std::array<Corner, 4> corners;
    std::uint8_t index;
    std::uint8_t flag;
};

struct ColorNode : Node {
    std::uint16_t unused;
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    std::uint8_t unused_alpha;
};

static_assert(sizeof(SkinHeader) == 92 && sizeof(SkinNode) == 16 && sizeof(TreeNode) == 28);
static_assert(sizeof(IntegerNode) == 8 && sizeof(FontNode) == 8 && sizeof(PointNode) == 8);
static_assert(sizeof(StringNode) == 4 && sizeof(PictureNode) == 20 && sizeof(ColorNode) == 8);

}

// A skin with its templates and loops written out and its values typed: what the binary file holds.
#pragma once

#include "common/build_error.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace tarvesk::tools {

struct SkinFont {
    std::u16string description;
};

struct SkinPoint {
    int x = 0;
    int y = 0;
};

struct SkinPicture {
    std::u16string bitmap;

    // The area's start, the start and the end of its tiled middle, and the area's end.
    std::array<SkinPoint, 4> corners;
    bool flag = false;
};

struct SkinColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

struct SkinValue {
    // In the order of a node's arrays in the file.
    using Data = std::variant<int, SkinFont, SkinPoint, std::u16string, SkinPicture, SkinColor>;

    Data data;
    Location where;
};

// The maps' order, by UTF-16 code unit, is the one that the reader's searches rely on.
struct SkinTreeNode {
    Location where;
    std::map<std::u16string, SkinValue> values;
    std::vector<SkinTreeNode> children;
};

using SkinTree = std::map<std::u16string, SkinTreeNode>;

}

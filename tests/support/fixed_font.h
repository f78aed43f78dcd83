// A font whose metrics are the same on every machine and at every size, and whose glyphs are blocks that a
// test can find in the pixels.
#pragma once

#include "support/test_device.h"

#include <string_view>

namespace tarvesk::test::fixed_font {

// In a skin: "12 0 0 0 Fixed Test". Bold makes every character one pixel wider.
constexpr std::u16string_view FACE = u"Fixed Test";

constexpr int CHARACTER_WIDTH = 10;
constexpr int SPACE_WIDTH = 5;
constexpr int HEIGHT = 20;
constexpr int DESCENT = 4;

// The block of a character within its cell of 10 x 20: columns 1 to 8, and rows 2 to 15, which ends on the
// baseline. The ellipsis has the same columns and only the last two of those rows.
constexpr int INK_LEFT = 1;
constexpr int INK_WIDTH = 8;
constexpr int INK_TOP = 2;
constexpr int INK_HEIGHT = 14;
constexpr int ELLIPSIS_HEIGHT = 2;

// Makes the face available to the process from now on. Call it before the fonts are created.
void install(const TestDevice& device);

}

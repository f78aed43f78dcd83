// Examines a skin file once, so that the look-ups and the widgets built from it can trust every offset.
#pragma once

#include <cstdint>
#include <span>

namespace tarvesk {

// Limits that the format does not have. They lie far beyond any real skin, and keep a damaged one from
// exhausting the stack, the memory or the user's patience.
constexpr int MAX_SKIN_BYTES = 16 << 20;
constexpr int MAX_SKIN_PICTURES = 1024;
constexpr int MAX_SKIN_FONTS = 1024;
constexpr int MAX_SKIN_STRINGS = 1 << 18;
constexpr int MAX_NODE_DEPTH = 128;
constexpr int MAX_NODES_IN_TREE = 100'000; // Below one named node, a shared node counting at every use.

// Says what is wrong with the file, or answers null. The bytes must be aligned as allocated memory is.
// The order of names and keys is not examined: a wrong one only makes look-ups miss.
const char* find_flaw(std::span<const std::uint8_t> file);

}

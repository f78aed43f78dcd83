// A point, a size or any other pair of integers, as a value.
#pragma once

#include "core/numeric.h"

#include <algorithm>

namespace tarvesk {

// Selects one member of a pair, so that a rule for both directions is written once.
enum class Axis { X, Y };

struct IntPair {
    int x = 0;
    int y = 0;

    constexpr int& operator[](Axis axis) { return axis == Axis::X ? x : y; }
    constexpr int operator[](Axis axis) const { return axis == Axis::X ? x : y; }

    constexpr IntPair operator+(IntPair other) const { return { x + other.x, y + other.y }; }
    constexpr IntPair operator-(IntPair other) const { return { x - other.x, y - other.y }; }
    bool operator==(const IntPair&) const = default;
};

constexpr IntPair pair_min(IntPair a, IntPair b)
{
    return { std::min(a.x, b.x), std::min(a.y, b.y) };
}

constexpr IntPair pair_max(IntPair a, IntPair b)
{
    return { std::max(a.x, b.x), std::max(a.y, b.y) };
}

// Truncates toward zero.
constexpr IntPair scale_point(IntPair point, double factor)
{
    return { truncate_to_int(point.x * factor), truncate_to_int(point.y * factor) };
}

constexpr IntPair divide_point(IntPair point, double divisor)
{
    return scale_point(point, 1.0 / divisor);
}

}

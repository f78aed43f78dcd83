// Small operations on doubles.
#pragma once

#include <limits>

namespace tarvesk {

// Rounds toward zero. Unlike a cast it is defined for every double: what does not fit gives the nearest
// int, and NaN gives 0.
constexpr int truncate_to_int(double value)
{
    using Limits = std::numeric_limits<int>;
    if (value >= Limits::max())
        return Limits::max();
    if (value > Limits::min())
        return static_cast<int>(value);
    return value < 0 ? Limits::min() : 0;
}

// The rounding of all scaled geometry: add a half, then truncate. So -0.7 gives 0.
constexpr int round_to_int(double value)
{
    return truncate_to_int(value + 0.5);
}

constexpr double clamp_double(double value, double low, double high)
{
    if (value < low)
        return low;
    return value > high ? high : value;
}

constexpr double abs_double(double value)
{
    return value < 0 ? -value : value;
}

// Moves the value one step toward the target. True when it would have passed it, and has stopped there.
constexpr bool approach(double& value, double target, double step)
{
    const bool rising = value < target;
    value += rising ? step : -step;
    const bool reached = rising ? value > target : value < target;
    if (reached)
        value = target;
    return reached;
}

}

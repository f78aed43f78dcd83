#include "keyboard/stroke.h"

#include "keyboard/key_names.h"

#include <cmath>

namespace tarvesk {

namespace {

// One step of the system's clock.
constexpr double SHORTEST_PRESS = 0.001;

}

std::optional<std::u16string_view> recognise_stroke(
    IntPair travel, double seconds, const ZoomSettings& settings)
{
    const double per_second = 1.0 / std::max(seconds, SHORTEST_PRESS);
    const auto runs_along = [&](Axis axis, Axis across) {
        const double distance = std::fabs(travel[axis]);
        return std::trunc(distance * per_second) > settings.stroke_speed[axis]
            && distance > settings.stroke_distance[axis] + std::fabs(travel[across]);
    };

    if (runs_along(Axis::X, Axis::Y))
        return travel.x > 0 ? key_name::SPACE : key_name::BACKSPACE;
    if (runs_along(Axis::Y, Axis::X))
        return travel.y > 0 ? key_name::ENTER : key_name::SHIFT;
    return std::nullopt;
}

}

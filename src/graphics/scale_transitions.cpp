/*
 * Draws the old view at its full size, then the new one over it, stretched by factor() and
 * centred. The subclasses supply the curve from progress to that factor.
 */
#include "graphics/scale_transitions.h"

#include "graphics/span_ops.h"

#include <cmath>

namespace tarvesk {

void GrowingTransition::draw(SurfaceRegion& region, IntPair pos)
{
    from_view().blit(region, pos, CopyOp());
    const IntPair size = scale_point(to_view().size(), factor());
    // A factor above 1 makes this negative, so the overshoot spills evenly: 100 pixels grown to
    // 120 start at -10.
    const IntPair offset = scale_point(to_view().size() - size, 0.5);
    to_view().stretch_blit(region, saturated_sum(pos, offset), size, op());
}

ScaleTransition::ScaleTransition()
    : GrowingTransition(QUICK)
{
}

std::unique_ptr<Transition> ScaleTransition::clone() const
{
    return std::make_unique<ScaleTransition>();
}

double ScaleTransition::factor() const
{
    return progress() * progress();
}

PopTransition::PopTransition()
    : GrowingTransition(SLOW)
{
}

std::unique_ptr<Transition> PopTransition::clone() const
{
    return std::make_unique<PopTransition>();
}

// A damped swing about the full size, stopped where it crosses it for the second time.
double PopTransition::factor() const
{
    constexpr double THREE_QUARTER_TURN = 4.71238898038469;
    const double angle = THREE_QUARTER_TURN * progress();
    // Progress 0 gives 1 - 1 / 1 = 0. At a third and at 1 the cosine is about 0, which gives the
    // full size; in between it is negative, which gives the overshoot.
    return 1.0 - std::cos(angle) / (angle + 1.0);
}

}

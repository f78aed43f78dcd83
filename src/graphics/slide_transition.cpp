/*
 * Lays the two views edge to edge along one axis and moves them together by the progress.
 */
#include "graphics/slide_transition.h"

#include "graphics/clip_scope.h"
#include "graphics/span_ops.h"

namespace tarvesk {

SlideTransition::SlideTransition(Side side)
    : Transition(QUICK)
    , side(side)
{
}

std::unique_ptr<Transition> SlideTransition::clone() const
{
    return std::make_unique<SlideTransition>(side);
}

void SlideTransition::draw(SurfaceRegion& region, IntPair pos)
{
    const IntPair size = to_view().size();
    const Axis axis = side == Side::Right || side == Side::Left ? Axis::X : Axis::Y;
    IntPair whole_way;
    whole_way[axis] = side == Side::Right || side == Side::Bottom ? size[axis] : -size[axis];
    const IntPair way_left = scale_point(whole_way, 1.0 - progress());

    // While sliding, both views reach past the picture's rectangle; the clip keeps that part from
    // being drawn.
    const ClipScope clip(region, pos, size);
    // From the right, 100 wide, at progress 0.25: way_left is 75, so the old view is at -25 and
    // the new one at 75.
    from_view().blit(region, saturated_sum(pos, way_left - whole_way), CopyOp());
    to_view().blit(region, saturated_sum(pos, way_left), op());
}

}

#include "graphics/clip_rect.h"

namespace tarvesk {

IntPair saturated_sum(IntPair a, IntPair b)
{
    return { truncate_to_int(static_cast<double>(a.x) + b.x),
        truncate_to_int(static_cast<double>(a.y) + b.y) };
}

ClipRect ClipRect::intersected(const ClipRect& other) const
{
    const ClipRect common = { pair_max(min, other.min), pair_min(max, other.max) };
    return common.is_empty() ? ClipRect { common.min, common.min } : common;
}

}

// Arithmetic on the platform's rectangles.
#pragma once

#include "platform/types.h"

#include <algorithm>

namespace platform {

constexpr int width_of(const RECT& rect)
{
    return rect.right - rect.left;
}

constexpr int height_of(const RECT& rect)
{
    return rect.bottom - rect.top;
}

constexpr bool is_empty(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

constexpr bool contains(const RECT& rect, POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

constexpr RECT moved_by(const RECT& rect, int dx, int dy)
{
    return { rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy };
}

// All zero when the two do not overlap.
constexpr RECT intersection(const RECT& a, const RECT& b)
{
    const RECT common = { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom) };
    return is_empty(common) ? RECT {} : common;
}

// The smallest rectangle around both; an empty one does not count.
constexpr RECT bounding(const RECT& a, const RECT& b)
{
    if (is_empty(a) || is_empty(b))
        return is_empty(a) ? b : a;
    return { std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
        std::max(a.bottom, b.bottom) };
}

}

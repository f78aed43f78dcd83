#include "graphics/flip_transition.h"

#include "graphics/span_ops.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace tarvesk {

namespace {

constexpr double VIEWING_DISTANCE = 2.0;

// A card that nearly touches the viewer starts arbitrarily far above the screen. From beyond this height
// the rows are jumped instead of walked.
constexpr double FAR_ABOVE = -4096.0;

// A horizontal line of the card on the screen. How far down the card it lies, from 0 to 1, is the quotient
// of two terms that change evenly from row to row, which the position itself does not.
struct Line {
    double y;
    double left;
    double right;
    double numerator;
    double denominator;

    void advance(const Line& step, double rows)
    {
        y += step.y * rows;
        left += step.left * rows;
        right += step.right * rows;
        numerator += step.numerator * rows;
        denominator += step.denominator * rows;
    }
};

Line project(const Vec3& left, const Vec3& right, double share_down, IntPair screen)
{
    const double half_height = screen.y * 0.5;
    const auto screen_x = [&](const Vec3& point) {
        return point.x * (1.0 / point.z) * half_height * VIEWING_DISTANCE + screen.x * 0.5;
    };
    const double y = (left.y / left.z * VIEWING_DISTANCE + 1.0) * half_height;
    return { y, screen_x(left), screen_x(right), share_down / left.z, 1.0 / left.z };
}

Line step_between(const Line& top, const Line& bottom)
{
    const double share = 1.0 / (bottom.y - top.y);
    return { 1.0, (bottom.left - top.left) * share, (bottom.right - top.right) * share,
        (bottom.numerator - top.numerator) * share, (bottom.denominator - top.denominator) * share };
}

// The card's picture, how it is drawn, and where it goes.
struct Face {
    const HalSurface& source;
    bool flipped;
    const SpanOp& op;
    HalSurface& target;
    IntPair pos;
    ClipRect window; // What may be drawn on, counted from `pos`.

    void draw_line(const Line& line) const
    {
        const int y = truncate_to_int(line.y);
        const int left = truncate_to_int(line.left);
        const int begin = std::max(left, window.min.x);
        const int end = std::min(truncate_to_int(line.right), window.max.x);
        if (y < window.min.y || y >= window.max.y || begin >= end)
            return;

        const double down = line.numerator / line.denominator;
        const int source_y = std::clamp(
            truncate_to_int(source.height() * (flipped ? 1.0 - down : down)), 0, source.height() - 1);
        const double du = 1.0 / (line.right - line.left);
        const double hidden = left < 0 ? -du * left : 0.0;
        const int limit = source.width() * FIXED_ONE;
        const int step = std::min(truncate_to_int(source.width() * du * FIXED_ONE), limit);
        const std::int64_t first = truncate_to_int(source.width() * hidden * FIXED_ONE)
            + std::int64_t { begin - std::max(left, 0) } * step;
        if (first + std::int64_t { end - begin - 1 } * step >= limit)
            return;

        Pixel* row = target.row(pos.y + y);
        op.scaled(row + (pos.x + begin), row + (pos.x + end), source.row(source_y), static_cast<int>(first),
            step, source_y);
    }

    void draw_between(const Line& top, const Line& bottom) const
    {
        const Line step = step_between(top, bottom);
        Line line = top;
        if (line.y < FAR_ABOVE)
            line.advance(step, std::floor(-line.y));
        for (; line.y < bottom.y && line.y < window.max.y; line.advance(step, 1.0))
            draw_line(line);
    }
};

}

FlipTransition::FlipTransition()
    : Transition(SLOW)
{
}

std::unique_ptr<Transition> FlipTransition::clone() const
{
    return std::make_unique<FlipTransition>();
}

void FlipTransition::start(RenderSurface* from, int direction, RenderSurface* to)
{
    Transition::start(from, direction, to);
    size = to_view().size();
    if (!has_card())
        return;
    from_card = card_for(from_view().size());
    to_card = card_for(size);
}

FlipTransition::Card FlipTransition::card_for(IntPair view_size) const
{
    const IntPair centre = scale_point(size, 0.5);
    const double unit = centre.y;
    const int axis_y = view_size.y / 2 - centre.y;
    return {
        { -centre.x / unit, axis_y / unit, VIEWING_DISTANCE },
        { (view_size.x - centre.x) / unit, axis_y / unit, VIEWING_DISTANCE },
        view_size.y * 0.5 / unit,
    };
}

// The card changes from the old picture's size to the new one's while it turns.
FlipTransition::Card FlipTransition::present_card() const
{
    const auto mix = [this](const auto& from, const auto& to) {
        return from * (1.0 - progress()) + to * progress();
    };
    return { mix(from_card.left, to_card.left), mix(from_card.right, to_card.right),
        mix(from_card.half_height, to_card.half_height) };
}

void FlipTransition::draw(SurfaceRegion& region, IntPair pos)
{
    HalSurface* target = region.surface();
    const ClipRect area = visible_part(target, pos, size, region.clip());
    if (!has_card() || area.is_empty())
        return;

    const Card card = present_card();
    const double angle = progress() * std::numbers::pi;
    const Vec3 reach = { 0.0, card.half_height * std::cos(angle), card.half_height * std::sin(angle) };
    Line top = project(card.left - reach, card.right - reach, 0.0, size);
    Line bottom = project(card.left + reach, card.right + reach, 1.0, size);
    const bool flipped = bottom.y < top.y;
    if (flipped)
        std::swap(top, bottom);

    // As in the other kinds, the new picture goes through the operator, which leaves out its transparent
    // pixels: a widget that is shown or hidden by a flip is the new picture.
    const CopyOp copy;
    const SpanOp& op = flipped ? this->op() : copy;
    if (const HalSurface* source = flipped ? to_view().surface() : from_view().surface())
        Face { *source, flipped, op, *target, pos, { area.min - pos, area.max - pos } }.draw_between(
            top, bottom);
}

}

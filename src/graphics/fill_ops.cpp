#include "graphics/fill_ops.h"

#include "graphics/row_loop.h"

#include <algorithm>
#include <array>

namespace tarvesk {

namespace {

constexpr int ALPHA_PER_LEVEL = 16;
constexpr int FULL_LEVEL = 16;

// Makes up for what is lost when several rounded-down shares are added.
constexpr Pixel ROUNDING = 0x0861;

// No channel borrows from the next, since what is subtracted is a smaller share of the same channel.
template<int LEVEL>
constexpr Pixel faded(Pixel x)
{
    const int half = half_of(x);
    const int quarter = quarter_of(x);
    const int eighth = eighth_of(x);
    const int sixteenth = sixteenth_of(x);
    const std::array<int, FULL_LEVEL + 1> levels = {
        0,
        sixteenth,
        eighth,
        quarter - sixteenth,
        quarter,
        quarter + sixteenth + ROUNDING,
        half - eighth,
        half - sixteenth,
        half,
        half + sixteenth + ROUNDING,
        half + eighth + ROUNDING,
        half + eighth + sixteenth + ROUNDING,
        x - quarter,
        x - quarter + sixteenth,
        x - eighth,
        x - sixteenth,
        x,
    };
    return static_cast<Pixel>(std::get<LEVEL>(levels));
}

template<int LEVEL>
ROW_LOOP void fade_to_level(Pixel* dst, Pixel* end)
{
    if constexpr (LEVEL != FULL_LEVEL)
        std::transform(dst, end, dst, [](Pixel pixel) { return faded<LEVEL>(pixel); });
}

template<int... LEVEL>
constexpr auto fade_table(std::integer_sequence<int, LEVEL...>)
{
    return std::array { &fade_to_level<LEVEL>... };
}

constexpr auto FADE_LEVELS = fade_table(std::make_integer_sequence<int, FULL_LEVEL + 1>());

ROW_LOOP void fill_row(Pixel* dst, Pixel* end, Pixel value)
{
#pragma GCC unroll 4
    for (; dst != end; ++dst)
        *dst = value;
}

int nearest_level(int alpha)
{
    return (std::clamp(alpha, 0, FULL_LEVEL * ALPHA_PER_LEVEL) + ALPHA_PER_LEVEL / 2) / ALPHA_PER_LEVEL;
}

}

SolidFillOp::SolidFillOp(Pixel value)
    : value(value)
{
}

void SolidFillOp::fill(Pixel* dst, Pixel* end) const
{
    fill_row(dst, end, value);
}

FadeOp::FadeOp(int alpha)
    : fade_row(FADE_LEVELS[nearest_level(alpha)])
{
}

void FadeOp::fill(Pixel* dst, Pixel* end) const
{
    fade_row(dst, end);
}

}

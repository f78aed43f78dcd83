// The row drivers and pixel operators, over a whole screen of 480 x 640 pixels.
#include "graphics/render_surface.h"
#include "graphics/span_ops.h"
#include "noise.h"
#include "pixman_image.h"
#include "rows.h"

#include <cmath>

namespace tarvesk::bench {

namespace {

constexpr IntPair SCREEN = { 480, 640 };
constexpr Rgba FILL_COLOR = { 40, 120, 200 };

struct Surfaces {
    explicit Surfaces(double magnification)
        : source(scale_point(SCREEN, 1.0 / magnification))
        , pixman_source(*source.surface())
    {
        fill_with_noise(*source.surface());
        fill_with_noise(*target.surface());
        // At 1.0 pixman gets no transform and no filter, so that its plain copy is timed as a
        // plain copy.
        if (magnification != 1.0)
            pixman_source.magnify(magnification, PIXMAN_FILTER_NEAREST);
    }

    // The order matters: the two pixman images work on the pixels of these surfaces, so the
    // surfaces must be built before them and destroyed after them.
    RenderSurface source;
    RenderSurface target { SCREEN };
    PixmanImage pixman_source;
    PixmanImage pixman_target { *target.surface() };
};

template<typename Draw>
Timing timing(std::string name, Draw draw, double magnification = 1.0)
{
    // Captures by value, because the Timing is run long after this call has returned. The surfaces
    // are built and filled before the loop, so their cost stays out of the measured time.
    return { std::move(name), [=](benchmark::State& state) {
                Surfaces surfaces(magnification);
                repeat(state, [&] { draw(surfaces); });
            } };
}

void draw_with_pixman(Surfaces& surfaces)
{
    // Serves both as the plain copy and as the nearest stretch; which of them it is depends on the
    // magnification that Surfaces has already set on the source.
    surfaces.pixman_source.draw_over(surfaces.pixman_target);
}

Row fill_row()
{
    const auto ours = [](Surfaces& surfaces) { fill_rect(surfaces.target, {}, SCREEN, FILL_COLOR); };
    const auto yardstick = [](Surfaces& surfaces) {
        HalSurface& target = *surfaces.target.surface();
        // Pixman counts the stride in 32-bit words, hence the pitch in bytes divided by 4. The 16
        // is the bits of a pixel.
        pixman_fill(reinterpret_cast<std::uint32_t*>(target.row(0)), target.pitch() / 4, 16, 0, 0, SCREEN.x,
            SCREEN.y, to_pixel(FILL_COLOR));
    };
    return { timing("fill", ours), timing("pixman fill", yardstick), 1.0 };
}

Row stretch_row(const std::string& name, double magnification)
{
    const auto ours = [](Surfaces& surfaces) {
        surfaces.source.stretch_blit(surfaces.target, {}, SCREEN, CopyOp());
    };
    // Both timings get the same magnification, so both read a source of the same size.
    return { timing("stretch " + name, ours, magnification),
        timing("pixman nearest " + name, draw_with_pixman, magnification), 1.0 };
}

template<typename Draw>
Row against_copy(std::string name, Draw draw, double target)
{
    // The yardstick's name is the same in each of these rows, so it is measured once and shared. A
    // target of 2.5 lets our operation take two and a half times as long as the copy.
    return { timing(std::move(name), draw), timing("pixman copy", draw_with_pixman), target };
}

// Pixman has no operator that keeps a share of the destination and leaves keyed and marked pixels alone, so
// its yardsticks are the nearest that it offers. For our translucency, the source over the target through a
// constant mask; for our fade, translucent black over the target, which is quicker in pixman than black
// through a mask. The share is how much of the source or the black covers the target.
pixman_color_t black(double share)
{
    constexpr double OPAQUE = 0xFFFF;
    // Pixman's colour channels have 16 bits: a share of 0.25 gives 16383.75, rounded to 16384. The
    // colour itself is zero, so only the alpha has an effect, be it as a mask or as a shade.
    return { 0, 0, 0, static_cast<std::uint16_t>(std::lround(share * OPAQUE)) };
}

auto pixman_blend(double share)
{
    // Shared, because a std::function needs a callable that can be copied and a PixmanImage cannot
    // be. The mask is made once, when the table is built, and not while the clock runs.
    return [mask = std::make_shared<const PixmanImage>(black(share))](
               Surfaces& surfaces) { surfaces.pixman_source.blend_over(surfaces.pixman_target, *mask); };
}

auto pixman_darken(double share)
{
    return [shade = std::make_shared<const PixmanImage>(black(share))](
               Surfaces& surfaces) { shade->blend_over(surfaces.pixman_target); };
}

template<typename Draw, typename Yardstick>
Row against_blending(std::string name, Draw draw, std::string yardstick_name, Yardstick yardstick)
{
    return { timing(std::move(name), draw), timing(std::move(yardstick_name), yardstick), 1.0 };
}

template<typename Op>
auto blit(Op op)
{
    return [op](Surfaces& surfaces) { surfaces.source.blit(surfaces.target, {}, op); };
}

// Alpha is the share of the target that stays, in 256ths: 176 keeps 11/16, so the matching
// yardstick lays black over it with 5/16.
auto fade(int alpha)
{
    return [alpha](Surfaces& surfaces) { surfaces.target.fill({}, SCREEN, FadeOp(alpha)); };
}

// Some operations stand in two rows, once against the copy and once against blending. Their names
// are equal on purpose, so that one measurement serves both; a name must therefore stand for the
// same work everywhere. TranslucentOp counts the target's share as well: 64 of 256 keeps a
// quarter, which pairs with a mask of 3/4.
const Rows ROWS = {
    fill_row(),
    against_copy("copy", blit(CopyOp()), 1.0),
    stretch_row("x 2", 2.0),
    stretch_row("x 1.25", 1.25),
    stretch_row("x 0.8", 0.8),
    against_copy("keyed copy", blit(KeyedCopyOp()), 2.5),
    against_copy("translucency 1/4", blit(TranslucentOp(64)), 2.5),
    against_copy("translucency 1/2", blit(TranslucentOp(128)), 2.5),
    against_copy("translucency 3/4", blit(TranslucentOp(192)), 2.5),
    against_copy("fade to 8/16", fade(128), 2.5),
    against_copy("fade to 11/16, the dearest", fade(176), 2.5),
    against_blending(
        "translucency 1/4", blit(TranslucentOp(64)), "pixman over, mask 3/4", pixman_blend(0.75)),
    against_blending(
        "translucency 1/2", blit(TranslucentOp(128)), "pixman over, mask 1/2", pixman_blend(0.5)),
    against_blending(
        "translucency 3/4", blit(TranslucentOp(192)), "pixman over, mask 1/4", pixman_blend(0.25)),
    against_blending("fade to 8/16", fade(128), "pixman over, black 8/16", pixman_darken(0.5)),
    against_blending(
        "fade to 11/16, the dearest", fade(176), "pixman over, black 5/16", pixman_darken(5.0 / 16)),
};

}

}

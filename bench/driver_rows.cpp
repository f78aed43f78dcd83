// The row drivers and pixel operators, over a whole screen of 480 x 640 pixels.
#include "graphics/render_surface.h"
#include "graphics/span_ops.h"
#include "noise.h"
#include "pixman_image.h"
#include "rows.h"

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
        if (magnification != 1.0)
            pixman_source.magnify(magnification, PIXMAN_FILTER_NEAREST);
    }

    RenderSurface source;
    RenderSurface target { SCREEN };
    PixmanImage pixman_source;
    PixmanImage pixman_target { *target.surface() };
};

template<typename Draw>
Timing timing(std::string name, Draw draw, double magnification = 1.0)
{
    return { std::move(name), [=](benchmark::State& state) {
                Surfaces surfaces(magnification);
                repeat(state, [&] { draw(surfaces); });
            } };
}

void draw_with_pixman(Surfaces& surfaces)
{
    surfaces.pixman_source.draw_over(surfaces.pixman_target);
}

Row fill_row()
{
    const auto ours = [](Surfaces& surfaces) { fill_rect(surfaces.target, {}, SCREEN, FILL_COLOR); };
    const auto yardstick = [](Surfaces& surfaces) {
        HalSurface& target = *surfaces.target.surface();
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
    return { timing("stretch " + name, ours, magnification),
        timing("pixman nearest " + name, draw_with_pixman, magnification), 1.0 };
}

template<typename Draw>
Row against_copy(std::string name, Draw draw, double target)
{
    return { timing(std::move(name), draw), timing("pixman copy", draw_with_pixman), target };
}

template<typename Op>
auto blit(Op op)
{
    return [op](Surfaces& surfaces) { surfaces.source.blit(surfaces.target, {}, op); };
}

auto fade(int alpha)
{
    return [alpha](Surfaces& surfaces) { surfaces.target.fill({}, SCREEN, FadeOp(alpha)); };
}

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
};

}

}

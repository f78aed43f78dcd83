#include "graphics/transition.h"

#include "graphics/flip_transition.h"
#include "graphics/scale_transitions.h"
#include "graphics/slide_transition.h"
#include "graphics/span_ops.h"

namespace tarvesk {

namespace {

constexpr double PROGRESS_PER_SECOND = 5.0;

}

Transition::Transition(double speed)
    : speed(speed)
    , op_(std::make_unique<TranslucentOp>(0))
{
}

void Transition::start(RenderSurface* from, int direction, RenderSurface* to)
{
    free_views();
    if (from)
        from_view_.swap(*from);
    if (to)
        to_view_.swap(*to);
    direction_ = direction;
    progress_ = direction > 0 ? 0.0 : 1.0;
}

void Transition::update(double dt)
{
    progress_ += direction_ * speed * dt * PROGRESS_PER_SECOND;
    if ((direction_ > 0 && progress_ >= 1.0) || (direction_ < 0 && progress_ <= 0.0)) {
        progress_ = direction_ > 0 ? 1.0 : 0.0;
        direction_ = 0;
    }
    if (!is_running())
        free_views();
}

void Transition::free_views()
{
    from_view_.recreate({});
    to_view_.recreate({});
}

std::unique_ptr<Transition> create_transition(std::u16string_view name)
{
    if (name == u"scale")
        return std::make_unique<ScaleTransition>();
    if (name == u"pop")
        return std::make_unique<PopTransition>();
    if (name == u"right")
        return std::make_unique<SlideTransition>(SlideTransition::Side::Right);
    if (name == u"bottom")
        return std::make_unique<SlideTransition>(SlideTransition::Side::Bottom);
    if (name == u"left")
        return std::make_unique<SlideTransition>(SlideTransition::Side::Left);
    if (name == u"top")
        return std::make_unique<SlideTransition>(SlideTransition::Side::Top);
    if (name == u"flip")
        return std::make_unique<FlipTransition>();
    return nullptr;
}

}

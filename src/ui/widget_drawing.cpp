// How a Widget is drawn: directly, from its cache, or by its visibility transition.

#include "graphics/transition.h"
#include "ui/root_widget.h"

namespace tarvesk {

void Widget::mark_redraw()
{
    for (Widget* widget = this; widget; widget = widget->parent_)
        widget->needs_redraw_ = true;
}

void Widget::draw(SurfaceRegion& region, IntPair origin)
{
    if (in_transition()) {
        visibility_transition_->draw(region, origin);
        return;
    }
    if (!visible_)
        return;

    if (cache)
        render_cache().blit(region, origin, *cache_op);
    else
        paint(region, origin);
    needs_redraw_ = false;
}

void Widget::paint(SurfaceRegion& region, IntPair origin)
{
    for (const auto& child : children_)
        child->draw(region, origin + child->position_ - position_);
}

RenderSurface& Widget::render_cache()
{
    // Hiding the widget frees the picture, and a transition takes it away.
    if (cache && !needs_redraw_ && !cache_surface.is_empty())
        return cache_surface;

    cache_surface.recreate(size_);
    fill_rect(cache_surface, {}, size_, COLOR_KEY_RGBA);
    paint(cache_surface, {});
    return cache_surface;
}

void Widget::show(bool visible)
{
    if (visible == visible_)
        return;
    // The transition needs the widget's picture, which only a visible widget has.
    if (visible)
        set_visible(true);
    if (visibility_transition_)
        play_transition(visible);
    if (!visible)
        set_visible(false);
}

void Widget::play_transition(bool showing)
{
    if (in_transition()) {
        visibility_transition_->reverse();
        return;
    }
    root_.lay_out(root_.position(), root_.size());
    visibility_transition_->start(
        nullptr, showing ? Transition::FORWARD : Transition::BACKWARD, &render_cache());
}

bool Widget::in_transition() const
{
    return visibility_transition_ && visibility_transition_->is_running();
}

void Widget::tick(double dt)
{
    if (in_transition()) {
        visibility_transition_->update(dt);
        mark_redraw();
        return;
    }
    visit_children([&](Widget& child) { child.tick(dt); });
}

}

// How a SkinApplication advances and draws a frame.

#include "graphics/span_ops.h"
#include "shell/skin_application.h"
#include "ui/root_widget.h"

namespace tarvesk {

namespace {

constexpr int BRIGHTNESS_BELOW_POPUP = 128;
constexpr int FADE_STEP = 16;

IntPair clip_size(const SurfaceRegion& region)
{
    return region.clip_max() - region.clip_min();
}

}

void SkinApplication::update(double dt)
{
    if (transition) {
        transition->update(dt);
        redraw = true;
        if (transition->is_running())
            return;
        transition.reset();
    }
    if (RootWidget* root = top()) {
        fit_container(*root);
        root->tick(dt);
    }
}

bool SkinApplication::needs_redraw(bool include_last) const
{
    const RootWidget* root = top();
    return (root && (root->needs_redraw() || root->layout_dirty())) || redraw || (include_last && last_dirty);
}

void SkinApplication::render(SurfaceRegion& region)
{
    last_dirty = needs_redraw(false);
    redraw = false;

    const bool popup_on_top = has_containers() && containers.back().popup;
    if (transition) {
        clear(region);
        transition->draw(region, {});
    } else if (RootWidget* root = top()) {
        fit_container(*root);
        if (popup_on_top)
            draw_popup_background(region);
        root->draw(region, {});
    } else {
        clear(region);
    }
    if (!popup_on_top)
        fade_toward(region, FULL_BRIGHTNESS);

    if (is_log_enabled())
        frame_time_overlay.draw(region, last_dirty);
}

void SkinApplication::clear(SurfaceRegion& region) const
{
    fill_rect(region, region.clip_min(), clip_size(region), clear_color);
}

void SkinApplication::draw_popup_background(SurfaceRegion& region)
{
    // A snapshot from before the screen was turned leaves a part uncovered, where old frames would linger.
    if (pair_min(snapshot.size(), region.clip_max()) == region.clip_max())
        snapshot.blit(region, {}, CopyOp());
    else
        clear(region);
    fade_toward(region, BRIGHTNESS_BELOW_POPUP);
}

// Darkens the region as far as the fade has come, and asks for more frames until it has arrived.
void SkinApplication::fade_toward(SurfaceRegion& region, int brightness)
{
    region.fill(region.clip_min(), clip_size(region), FadeOp(fade_alpha));
    redraw |= fade_alpha != brightness;
    fade_alpha += std::clamp(brightness - fade_alpha, -FADE_STEP, FADE_STEP);
}

}

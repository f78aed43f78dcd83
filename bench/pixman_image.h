// Lets pixman, the yardstick, work on the very pixels that our own code is timed on.
#pragma once

#include "platform/display_kit.h"

#include <pixman.h>

#include <memory>

namespace tarvesk::bench {

class PixmanImage {
public:
    // The surface must outlive this.
    explicit PixmanImage(HalSurface& surface);

    // One colour, everywhere; with a colour's alpha alone, a constant mask.
    explicit PixmanImage(const pixman_color_t& color);

    // From now on it is drawn larger by that factor.
    void magnify(double factor, pixman_filter_t filter);

    // Replaces all of the target's pixels.
    void draw_over(PixmanImage& target) const;

    // Blends it over all of the target's pixels, by its own alpha and as much as the mask lets through.
    void blend_over(PixmanImage& target) const;
    void blend_over(PixmanImage& target, const PixmanImage& mask) const;

private:
    void composite(pixman_op_t operation, pixman_image_t* mask, PixmanImage& target) const;

    std::unique_ptr<pixman_image_t, decltype(&pixman_image_unref)> image;
};

}

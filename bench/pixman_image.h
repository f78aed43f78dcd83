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

    // From now on it is drawn larger by that factor.
    void magnify(double factor, pixman_filter_t filter);

    // Replaces all of the target's pixels.
    void draw_over(PixmanImage& target) const;

private:
    std::unique_ptr<pixman_image_t, decltype(&pixman_image_unref)> image;
};

}

// Pixels to time an operation on.
#pragma once

#include "graphics/pixel.h"
#include "platform/display_kit.h"

#include <algorithm>
#include <random>

namespace tarvesk::bench {

// One pixel in eight is transparent and half are marked, in no order that a processor could learn.
inline void fill_with_noise(HalSurface& surface)
{
    std::minstd_rand random;
    for (int y = 0; y < surface.height(); ++y) {
        std::generate_n(surface.row(y), surface.width(),
            [&] { return random() % 8 == 0 ? COLOR_KEY : static_cast<Pixel>(random()); });
    }
}

}

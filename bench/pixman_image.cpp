/*
 * Wraps a pixman image, either over a surface's own pixels or of a single colour, and releases it
 * with the wrapper. The drawing methods differ only in operator and mask, and all go through one
 * composite call that covers the whole target.
 */
#include "pixman_image.h"

namespace tarvesk::bench {

// Pixman borrows the pixels and does not free them. It takes the pitch in bytes here.
PixmanImage::PixmanImage(HalSurface& surface)
    : image(pixman_image_create_bits(PIXMAN_r5g6b5, surface.width(), surface.height(),
                reinterpret_cast<std::uint32_t*>(surface.row(0)), surface.pitch()),
        pixman_image_unref)
{
}

PixmanImage::PixmanImage(const pixman_color_t& color)
    : image(pixman_image_create_solid_fill(&color), pixman_image_unref)
{
}

void PixmanImage::magnify(double factor, pixman_filter_t filter)
{
    // Pixman's transform leads from the target back to the source, hence the inverse: to draw
    // twice as large, each step in the target moves half a pixel in the source.
    const pixman_fixed_t step = pixman_double_to_fixed(1.0 / factor);
    pixman_transform_t transform;
    pixman_transform_init_scale(&transform, step, step);
    pixman_image_set_transform(image.get(), &transform);
    pixman_image_set_filter(image.get(), filter, nullptr, 0);
}

void PixmanImage::draw_over(PixmanImage& target) const
{
    composite(PIXMAN_OP_SRC, nullptr, target);
}

void PixmanImage::blend_over(PixmanImage& target) const
{
    composite(PIXMAN_OP_OVER, nullptr, target);
}

void PixmanImage::blend_over(PixmanImage& target, const PixmanImage& mask) const
{
    composite(PIXMAN_OP_OVER, mask.image.get(), target);
}

void PixmanImage::composite(pixman_op_t operation, pixman_image_t* mask, PixmanImage& target) const
{
    pixman_image_t* destination = target.image.get();
    // The target decides the extent, so a magnified source must reach that far.
    pixman_image_composite32(operation, image.get(), mask, destination, 0, 0, 0, 0, 0, 0,
        pixman_image_get_width(destination), pixman_image_get_height(destination));
}

}

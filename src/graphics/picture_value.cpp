/*
 * Ties slice points to a shared image. Drawing hands the value itself to the image as its
 * NineSlice, and default-made values point at one process-wide empty image, so they can be drawn
 * without a null check.
 */
#include "graphics/picture_value.h"

#include <utility>

namespace tarvesk {

namespace {

const CountedPointer<Image>& empty_image()
{
    static const CountedPointer<Image> image(std::make_unique<EmptyImage>());
    return image;
}

}

PictureValue::PictureValue()
    : image(empty_image())
{
}

PictureValue::PictureValue(const NineSlice& slice, CountedPointer<Image> image)
    : NineSlice(slice)
    , image(std::move(image))
{
}

void PictureValue::draw(SurfaceRegion& region, IntPair pos, IntPair size, const SpanOp& op) const
{
    image->draw(region, pos, size, *this, op);
}

bool PictureValue::operator==(const PictureValue& other) const
{
    return p0 == other.p0 && p1 == other.p1 && p2 == other.p2 && p3 == other.p3 && image == other.image
        && shift == other.shift;
}

}

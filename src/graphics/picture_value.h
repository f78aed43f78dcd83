// How widgets hold a picture: an area of a shared image, copied by value.
#pragma once

#include "core/counted_pointer.h"
#include "graphics/image.h"

namespace tarvesk {

struct PictureValue : NineSlice {
    // An empty area of the shared EmptyImage.
    PictureValue();

    PictureValue(const NineSlice& slice, CountedPointer<Image> image);

    void draw(SurfaceRegion& region, IntPair pos, IntPair size, const SpanOp& op) const;

    // The flag does not count.
    bool operator==(const PictureValue& other) const;

    CountedPointer<Image> image; // Never null.
};

}

// Pixels that can be drawn at any size as a nine-slice picture: fixed margins around a tiled middle.
#pragma once

#include "graphics/surface_region.h"

#include <string>

namespace tarvesk {

// An area of an image and its margins, in screen pixels: shifted right by `shift` they are the image's.
struct NineSlice {
    IntPair p0; // The area's top-left corner.
    IntPair p1; // Where the middle starts.
    IntPair p2; // Where the middle ends.
    IntPair p3; // Just outside the area's bottom-right corner.
    int shift = 0; // 1 draws every pixel as 2 x 2.
    bool flag = false; // Carried from the skin for the image to use; none does so far.
};

class Image {
public:
    virtual ~Image() = default;

    virtual IntPair size() const = 0;

    // Changes the pixels, for everyone who shares the image, to the look of a disabled control.
    virtual void make_disabled() { }

    virtual void draw(
        SurfaceRegion& region, IntPair pos, IntPair size, const NineSlice& slice, const SpanOp& op) const = 0;

    virtual const std::u16string& name() const = 0;
};

// Stands where there is no picture.
class EmptyImage final : public Image {
public:
    IntPair size() const override { return {}; }
    void draw(SurfaceRegion&, IntPair, IntPair, const NineSlice&, const SpanOp&) const override { }
    const std::u16string& name() const override { return name_; }

private:
    std::u16string name_;
};

}

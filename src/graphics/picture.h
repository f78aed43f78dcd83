// An image that was read from a bitmap file.
#pragma once

#include "graphics/image.h"

#include <memory>

namespace tarvesk {

class Picture final : public Image {
public:
    Picture(std::u16string name, std::unique_ptr<HalSurface> surface);

    IntPair size() const override { return size_of(surface.get()); }
    void make_disabled() override;
    const std::u16string& name() const override { return name_; }

    // Slice points that are out of order or outside the picture are moved into it. An empty middle is
    // drawn with the pixel beside it.
    void draw(SurfaceRegion& region, IntPair pos, IntPair size, const NineSlice& slice,
        const SpanOp& op) const override;

private:
    std::u16string name_;
    std::unique_ptr<HalSurface> surface;
};

}

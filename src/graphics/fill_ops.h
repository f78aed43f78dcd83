// The operators that change a row of pixels without a source.
#pragma once

#include "graphics/pixel.h"

namespace tarvesk {

class FillOp {
public:
    virtual ~FillOp() = default;

    virtual void fill(Pixel* dst, Pixel* end) const = 0;
};

class SolidFillOp final : public FillOp {
public:
    explicit SolidFillOp(Pixel value);

    void fill(Pixel* dst, Pixel* end) const override;

private:
    Pixel value;
};

// Darkens in sixteenths, from black at an alpha of 0 to unchanged at 256.
class FadeOp final : public FillOp {
public:
    explicit FadeOp(int alpha);

    void fill(Pixel* dst, Pixel* end) const override;

private:
    void (*fade_row)(Pixel* dst, Pixel* end);
};

}

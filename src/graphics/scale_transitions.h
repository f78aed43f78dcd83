// The transitions in which the new picture grows from the centre, over the old one.
#pragma once

#include "graphics/transition.h"

namespace tarvesk {

class GrowingTransition : public Transition {
public:
    void draw(SurfaceRegion& region, IntPair pos) override;

protected:
    using Transition::Transition;

    // The share of its size that the new picture has at the present progress.
    virtual double factor() const = 0;
};

class ScaleTransition final : public GrowingTransition {
public:
    ScaleTransition();

    std::unique_ptr<Transition> clone() const override;

private:
    double factor() const override;
};

// Overshoots by about a quarter and settles back.
class PopTransition final : public GrowingTransition {
public:
    PopTransition();

    std::unique_ptr<Transition> clone() const override;

private:
    double factor() const override;
};

}

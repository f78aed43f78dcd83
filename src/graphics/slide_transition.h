// The transition in which the new picture comes in from one side and pushes the old one out.
#pragma once

#include "graphics/transition.h"

namespace tarvesk {

class SlideTransition final : public Transition {
public:
    enum class Side { Right, Bottom, Left, Top };

    explicit SlideTransition(Side side);

    std::unique_ptr<Transition> clone() const override;
    void draw(SurfaceRegion& region, IntPair pos) override;

private:
    Side side;
};

}

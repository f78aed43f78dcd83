// The transition that turns a card over about its horizontal axis, in perspective: the old picture is on
// its front and the new one on its back.
#pragma once

#include "graphics/transition.h"
#include "graphics/vec3.h"

namespace tarvesk {

class FlipTransition final : public Transition {
public:
    FlipTransition();

    std::unique_ptr<Transition> clone() const override;
    void start(RenderSurface* from, int direction, RenderSurface* to) override;

    // Copies the pixels as they are, without colour key or operator. A new picture less than two pixels
    // high has no card to turn, and nothing is drawn.
    void draw(SurfaceRegion& region, IntPair pos) override;

private:
    // The ends of the card's axis and how far it reaches to either side of it. The unit is half the height
    // of the new picture, and the origin lies before that picture's centre.
    struct Card {
        Vec3 left;
        Vec3 right;
        double half_height = 0.0;
    };

    bool has_card() const { return size.y >= 2; }
    Card card_for(IntPair view_size) const;
    Card present_card() const;

    IntPair size;
    Card from_card;
    Card to_card;
};

}

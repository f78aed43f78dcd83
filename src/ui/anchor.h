// The rules that place a child inside its parent on one axis.
#pragma once

#include <string_view>

namespace tarvesk {

// A skin gives a mode by its name. All but BOTH_SIDE, which stretches, keep the preferred size as far as
// there is room; the NO_SIZE modes keep it regardless and ask for no room in their parent.
enum class AnchorMode { MIN_SIDE, BOTH_SIDE, MAX_SIDE, RATIO, CENTER, MIN_SIDE_NO_SIZE, MAX_SIDE_NO_SIZE };

// BOTH_SIDE for any other text.
AnchorMode parse_anchor_mode(std::u16string_view name);

// The borders are the distances to keep from the parent's near and far edge.
struct Anchor {
    AnchorMode mode = AnchorMode::BOTH_SIDE;
    int border_min = 0;
    int border_max = 0;
};

// The borders that the mode takes into account, together.
int anchored_border(const Anchor& anchor);

// Never negative.
int anchored_size(const Anchor& anchor, int preferred, int room);

int anchored_offset(const Anchor& anchor, int size, int room);

// The room that a child of that size asks for.
int anchored_need(const Anchor& anchor, int size);

}

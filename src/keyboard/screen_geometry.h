// Where on the screen the keyboard goes, and how the screen's density changes its sizes.
#pragma once

#include "core/int_pair.h"
#include "platform/types.h"

namespace tarvesk {

bool is_landscape();

// Any density but 96 dpi counts as high, and doubles the keyboard's own sizes.
bool is_high_dpi();
int get_dpi_factor();

// The height of the bar below the keyboard.
int get_bottom_offset();

// The corner of something that is centred on the screen and ends so far above its bottom edge.
IntPair docked_position(IntPair size, int room_below);

constexpr RECT to_rect(IntPair position, IntPair size)
{
    return { position.x, position.y, position.x + size.x, position.y + size.y };
}

}

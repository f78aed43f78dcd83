// Where windows are: in the tree, on the screen and in the stacking order.
#pragma once

#include "windows/window.h"

namespace platform {

// Any position and size will do: both are kept within 16 bits, as those of the stylus are.
RECT window_rect_from(int x, int y, int width, int height);

// Puts a window on top of the parent's children, or of the top-level windows, and takes it out again.
// Neither sends a message.
void link(Window& window, Window* parent);
void unlink(Window& window);

// Raises a top-level window, and those it owns above it.
void raise(Window& top_level);

void send_size(const Window& window);

}

// Which windows have to be painted.
#pragma once

#include "windows/message_filter.h"
#include "windows/window.h"

namespace platform {

// Invalidates an area of the screen in the window and in everything within it.
void invalidate_tree(Window& window, const RECT& area);

// WM_PAINT for the first window that needs it, parents ahead of their children.
std::optional<MSG> next_paint(const MessageFilter& filter);

}

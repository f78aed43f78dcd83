// What stands behind an HBITMAP or an HICON.
#pragma once

#include "platform/drawing.h"
#include "platform/modules.h"

#include <memory>
#include <vector>

namespace platform {

// It keeps all 24 bits of a colour, so that a mask colour is told from its neighbours.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> colors; // Top row first. An icon's have their alpha in the top byte.
};

// Null when the module has no such bitmap or icon, or a malformed one.
std::unique_ptr<Bitmap> read_bitmap_resource(HINSTANCE module, ResourceType type, LPCWSTR resource);

}

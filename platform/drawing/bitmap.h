// What stands behind an HBITMAP.
#pragma once

#include "platform/drawing.h"

#include <vector>

namespace platform {

// It keeps all 24 bits of a colour, so that a mask colour is told from its neighbours.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> colors; // Top row first.
};

}

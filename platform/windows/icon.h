// The picture behind an HICON.
#pragma once

#include "platform/types.h"

#include <vector>

namespace platform {

struct Icon {
    SIZE size;
    std::vector<std::uint32_t> pixels; // 0xAARRGGBB, top row first.
};

}

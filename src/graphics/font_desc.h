// A font as a skin describes it.
#pragma once

#include <string>
#include <string_view>

namespace tarvesk {

struct FontDesc {
    FontDesc(std::u16string face, int size, int multiplier);

    // Reads "size bold italic underline face", as in "12 1 0 0 Courier New". At a missing number it stops
    // with false and leaves the remaining fields as they were.
    bool parse(std::u16string_view text);

    int size; // In points at 96 dpi; 0 stands for the system's font.
    int multiplier; // 2 on a dense screen.
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::u16string face;
};

}

// Strokes: short, fast movements across the board that stand for a function key.
#pragma once

#include "keyboard/model/zoom_settings.h"

#include <optional>
#include <string_view>

namespace tarvesk {

// The key for a press that has travelled so far in so many seconds, if it was a stroke: right is space, left
// backspace, down enter and up shift.
std::optional<std::u16string_view> recognise_stroke(
    IntPair travel, double seconds, const ZoomSettings& settings);

}

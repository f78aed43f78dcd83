// Cuts the text of a DrawText call into the lines that are shown.
#pragma once

#include "drawing/font.h"

#include <string_view>
#include <vector>

namespace platform {

constexpr std::u16string_view ELLIPSIS = u"\u2026";

struct TextLine {
    std::u16string_view text;
    std::int64_t width = 0; // With the ellipsis.
    bool has_ellipsis = false;
};

// Answers at least one line. Lines break at line feeds unless the format says DT_SINGLELINE, and with
// DT_WORDBREAK also at the blanks before a word that does not fit.
std::vector<TextLine> break_into_lines(
    const Font& font, std::u16string_view text, std::int64_t width, UINT format);

// With either ellipsis flag, ends the lines that are too wide with an ellipsis. With DT_END_ELLIPSIS it
// also drops the lines that are not wholly in the box, but the first, and ends the last one left so.
void shorten_lines(
    std::vector<TextLine>& lines, const Font& font, std::int64_t width, std::int64_t height, UINT format);

}

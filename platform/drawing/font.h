// What stands behind an HFONT: a typeface at one size and style. There is no kerning, so the width of a
// text is the sum of the widths of its characters.
#pragma once

#include "drawing/typeface.h"
#include "platform/drawing.h"

#include <string_view>

namespace platform {

class Font {
public:
    // Null for a size that no screen could show, and on a host without fonts.
    static std::unique_ptr<Font> create(const LOGFONT& description);

    Font(std::shared_ptr<Typeface> typeface, const FontStyle& style);

    const FontStyle& style() const { return style_; }
    const FontMetrics& metrics() const { return metrics_; }
    int height() const { return metrics_.ascent + metrics_.descent; }

    // A tab counts as a blank, and the other control characters are invisible.
    int advance(WCHAR character) const;
    std::int64_t width_of(std::u16string_view text) const;

    // Valid until the next call on any font: all of them share one cache of bounded size.
    const GlyphImage& image(WCHAR character) const;

private:
    std::shared_ptr<Typeface> typeface;
    FontStyle style_;
    FontMetrics metrics_;
    std::uint64_t serial_number;
};

}

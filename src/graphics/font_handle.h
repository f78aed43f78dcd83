// How text is measured and drawn: a shared font, copied by value.
#pragma once

#include "core/counted_pointer.h"
#include "graphics/alignment.h"
#include "graphics/font_desc.h"
#include "graphics/font_rep.h"
#include "graphics/surface_region.h"

#include <string_view>
#include <vector>

namespace tarvesk {

class FontHandle {
public:
    // As the clip origin or clip size of `draw_text`: that of the part of the box that is on the surface.
    static constexpr IntPair WHOLE_BOX = FontRep::WHOLE_BOX;

    // The default font.
    FontHandle();

    explicit FontHandle(CountedPointer<FontRep> rep);

    // Draws into the box (pos, size), ending what does not fit with an ellipsis, and marks the pixels that
    // it changes. The region's own clip is not applied; a caller that wants it passes it on.
    void draw_text(SurfaceRegion& region, Rgba color, std::u16string_view text, IntPair pos, IntPair size,
        HAlign halign, VAlign valign, bool wrap, IntPair clip_origin = WHOLE_BOX,
        IntPair clip_size = WHOLE_BOX) const;

    // The box that the text needs when it breaks at its line feeds only.
    IntPair text_size(std::u16string_view text) const;

    // The size of the text as one line; (0, 0) for an empty one. `count` receives how many characters fit
    // into `max_width`, which is all of them unless that is positive. `positions` is grown to the text's
    // length and receives the right edge of each character.
    IntPair measure(std::u16string_view text, int max_width = 0, int* count = nullptr, int* descent = nullptr,
        std::vector<int>* positions = nullptr) const;

    // For the platform's own controls. Null stands for the system's font; it lives as long as this handle.
    HFONT native_font() const;

    bool operator==(const FontHandle& other) const;

private:
    CountedPointer<FontRep> rep;
};

FontHandle make_font(const FontDesc& desc);

// Measures and draws with the system's font.
FontHandle default_font();

}

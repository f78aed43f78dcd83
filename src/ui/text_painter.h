// Paints a laid-out text and its caret, once, within the region's clip. It allocates nothing.
#pragma once

#include "graphics/surface_region.h"
#include "ui/text_attributes.h"
#include "ui/text_layout.h"

namespace tarvesk {

// How far below the top a thing goes that leaves `free` pixels of the height unused.
int vertical_offset(VAlign valign, int free);

int caret_width(int space_width);

class TextPainter {
public:
    // `origin` and `size` are the widget's rectangle in the region. The caret has the text's colour.
    TextPainter(SurfaceRegion& region, IntPair origin, IntPair size, const TextAttributes& attributes,
        const TextLayout& layout);

    void paint_lines(int scroll_y, const std::optional<CaretPoint>& caret);

    // For TextFlow::SIDEWAYS. The caret's run decides how high the line is.
    void paint_sideways(int scroll_x, Caret caret, bool caret_shown);

private:
    struct VisibleLines {
        int first = 0;
        int end = 0;
        int y = 0; // Of the first, from the widget's top.
    };

    VisibleLines visible_lines(int scroll_y) const;
    void paint_line(const TextLine& line, int y, int scroll_y, const CaretPoint* caret);
    int aligned_x(int unused_width) const;
    int justifying_gap(const TextLine& line, int piece, int unused_width) const;

    // Places count from the widget's top-left corner.
    void paint_piece(const TextPiece& piece, IntPair position, IntPair box, HAlign halign);
    void paint_caret(const TextRun& run, int x, int bottom);

    SurfaceRegion& region;
    IntPair origin;
    IntPair size;
    const TextAttributes& attributes;
    const TextLayout& layout;
};

}

/*
 * Turns a finished layout into pixels without changing it. For text on lines it first finds which
 * lines are in view, then aligns each within the room its decorations leave, and draws its pieces
 * from left to right with the caret among them. Sideways text skips the lines and walks the pieces
 * from a scrolled start. Both ways end in the same drawing of one piece, which leaves out whatever
 * lies outside the clip.
 */
#include "ui/text_painter.h"

#include "graphics/picture_value.h"
#include "graphics/span_ops.h"
#include "ui/widget.h"

namespace tarvesk {

// Content taller than its space has a negative `free` and starts at the top. In the middle an odd
// rest is rounded up, so 5 free pixels give 3.
int vertical_offset(VAlign valign, int free)
{
    if (free <= 0 || valign == VAlign::TOP)
        return 0;
    return valign == VAlign::BOTTOM ? free : (free + 1) / 2;
}

int caret_width(int space_width)
{
    constexpr double SHARE_OF_SPACE = 0.25;
    return round_to_int(space_width * SHARE_OF_SPACE);
}

TextPainter::TextPainter(SurfaceRegion& region, IntPair origin, IntPair size,
    const TextAttributes& attributes, const TextLayout& layout)
    : region(region)
    , origin(origin)
    , size(size)
    , attributes(attributes)
    , layout(layout)
{
}

void TextPainter::paint_lines(int scroll_y, const std::optional<CaretPoint>& caret)
{
    const VisibleLines visible = visible_lines(scroll_y);
    int y = visible.y;
    for (int index = visible.first; index < visible.end; ++index) {
        const TextLine& line = layout.lines()[index];
        paint_line(line, y, scroll_y, caret && caret->line == index ? &*caret : nullptr);
        y += line.height;
    }
}

// The lines are aligned vertically only when all that is left of the text fits.
TextPainter::VisibleLines TextPainter::visible_lines(int scroll_y) const
{
    const std::vector<TextLine>& lines = layout.lines();
    const int count = layout.line_count();

    int first = 0;
    int top = -scroll_y;
    // A line that ends exactly at the top edge is already out of view. Scrolled by 25 over lines
    // of height 20, the first is dropped and the second starts at -5.
    while (first < count && top + lines[first].height <= 0)
        top += lines[first++].height;

    int end = first;
    int bottom = top;
    while (end < count && bottom + lines[end].height <= size.y)
        bottom += lines[end++].height;

    // The line at `end` does not fit completely, but its upper part may show, so it is painted
    // too.
    if (end < count)
        return { first, end + 1, top };
    return { first, end, top + vertical_offset(attributes.valign, size.y - bottom) };
}

void TextPainter::paint_line(const TextLine& line, int y, int scroll_y, const CaretPoint* caret)
{
    // The decorations are measured from the top of the text, so the scrolled distance is added
    // back.
    const int left = layout.room().left_at(y + scroll_y);
    const int available = layout.room().width_at(y + scroll_y);
    const int unused_width = available - line.width;
    const int start = left + aligned_x(unused_width);

    int x = start;
    for (int index = line.first_piece; index < line.end_piece(); ++index) {
        const TextPiece& piece = layout.pieces()[index];
        const TextRun& run = layout.run_of(piece);
        // Text stands at the bottom of its box, so this puts all the baselines at one height.
        const int top = y + run.descent() - line.descent;
        // A piece that is wider than the rest of the room is cut at the room's right edge.
        const IntPair box { std::min(piece.width, left + available - x), line.height };
        paint_piece(piece, { x, top }, box, attributes.halign);
        // Painted after the piece, or the piece's background would cover the caret.
        if (caret && caret->piece == index)
            paint_caret(run, x + caret->x, top + line.height);
        x = limit_coordinate(x + layout.advance_of(piece) + justifying_gap(line, index, unused_width));
    }

    // The caret has no piece here, so a run lends it its height. A line opened after the last
    // piece has a `first_piece` one past the end, hence the limit.
    if (caret && caret->piece == CaretPoint::LINE_START) {
        const int piece = std::min(line.first_piece, layout.piece_count() - 1);
        paint_caret(layout.run_of(layout.pieces()[piece]), start, y + line.height);
    }
}

int TextPainter::aligned_x(int unused_width) const
{
    if (attributes.halign == HAlign::CENTER)
        return unused_width / 2;
    return attributes.halign == HAlign::RIGHT ? unused_width : 0;
}

// The share of the unused width that follows the piece. The shares of a line add up to exactly that width.
int TextPainter::justifying_gap(const TextLine& line, int piece, int unused_width) const
{
    // A line of one piece has no gap, and would divide by zero below.
    const int gaps = line.piece_count - 1;
    if (attributes.halign != HAlign::JUSTIFY || gaps == 0)
        return 0;
    const std::int64_t before = piece - line.first_piece;
    // Rounding the running total rather than each share loses no pixel: 10 unused pixels over 3
    // gaps give 3, 3 and 4.
    return static_cast<int>((before + 1) * unused_width / gaps - before * unused_width / gaps);
}

void TextPainter::paint_sideways(int scroll_x, Caret caret, bool caret_shown)
{
    if (layout.pieces().empty())
        return;
    // The caret's run number serves as a piece number, because sideways flow makes one piece for
    // each run.
    const int line_height = layout.run_of(layout.pieces()[caret.run]).height();
    const int y = vertical_offset(attributes.valign, size.y - line_height);

    int x = scroll_x + layout.room().left_decoration.x;
    for (const TextPiece& piece : layout.pieces()) {
        if (x > size.x)
            break;
        const TextRun& run = layout.run_of(piece);
        // Only the left end of this box is where the word belongs.
        paint_piece(piece, { x, y }, { std::max(piece.width, size.x - x), run.height() }, HAlign::LEFT);
        if (caret_shown && piece.run == caret.run) {
            const int caret_x = x + run.width_of(caret.index + 1);
            // A caret exactly at the right edge would fall wholly outside, so it is moved in by
            // its own width.
            const int kept_inside = caret_x == size.x ? caret_width(run.space_width()) : 0;
            paint_caret(run, caret_x - kept_inside, y + run.height());
        }
        x += run.width();
    }
}

void TextPainter::paint_piece(const TextPiece& piece, IntPair position, IntPair box, HAlign halign)
{
    const ClipRect clip = ClipRect::at(origin + position, box).intersected(region.clip());
    if (clip.is_empty())
        return;
    const TextStyle& style = layout.run_of(piece).style();
    if (style.background)
        style.background->draw(region, origin + position, box, CopyOp());
    // The background is drawn before this, as the text goes on top of it.
    style.font.draw_text(region, style.color, layout.text_of(piece), origin + position, box, halign,
        VAlign::BOTTOM, false, clip.min, clip.max - clip.min);
}

void TextPainter::paint_caret(const TextRun& run, int x, int bottom)
{
    // The caret is as high as its run and is measured up from the bottom, where the text stands.
    const IntPair caret_size { caret_width(run.space_width()), run.height() };
    fill_rect(region, origin + IntPair { x, bottom - caret_size.y }, caret_size, attributes.color);
}

}

// From a caret to its place in a TextLayout, and back.

#include "ui/text_layout.h"
#include "ui/widget.h"

namespace tarvesk {

// Goes through the lines from the top and answers with the first piece that holds the caret. When
// there are no lines, as in a layout that scrolls sideways, or when the character is cut off, no
// piece does.
std::optional<CaretPoint> TextLayout::caret_point(Caret caret, bool at_next_line) const
{
    for (int line = 0; line < line_count(); ++line) {
        for (int piece = lines_[line].first_piece; piece < lines_[line].end_piece(); ++piece) {
            if (holds(pieces_[piece], caret))
                return point_in_piece(line, piece, caret, at_next_line);
        }
    }
    return std::nullopt;
}

bool TextLayout::holds(const TextPiece& piece, Caret caret) const
{
    // An ellipsis has a start of -1, which would pass the comparison with an index below, so it is
    // turned away first.
    if (piece.run != caret.run || piece.start == TextPiece::ELLIPSIS)
        return false;
    if (caret.at_start())
        return piece.start == 0;
    // Separators follow the word, so a piece that has them takes every later index of its run. If
    // a word of 10 letters is split after 6, index 5 is in the first piece and index 6 in the
    // second.
    return caret.index >= piece.start && (piece.with_separators || caret.index < piece.start + piece.length);
}

CaretPoint TextLayout::point_in_piece(int line, int piece, Caret caret, bool at_next_line) const
{
    const TextPiece& holder = pieces_[piece];
    const TextRun& run = run_of(holder);
    const int passed = caret.index + 1;
    const int last_line = line_count() - 1;

    // With 3 letters, 1 space and 2 line feeds, a caret at index 4 has passed 5 characters, one of
    // them a line feed, and shows one line further down.
    const int breaks_passed = passed - run.word_length() - run.space_count();
    if (breaks_passed > 0)
        return { .line = std::min(line + breaks_passed, last_line) };

    const bool ends_piece = passed == (holder.with_separators ? run.length() : holder.start + holder.length);
    if (at_next_line && ends_piece && piece + 1 == lines_[line].end_piece() && line < last_line)
        return { .line = line + 1 };
    // Widths count from the left end of the run, so the part of the word on earlier lines is taken
    // off.
    return { line, piece, run.width_of(passed) - run.width_of(holder.start) };
}

int TextLayout::x_on_line(const CaretPoint& point) const
{
    std::int64_t x = point.x;
    for (int piece = lines_[point.line].first_piece; piece < point.piece; ++piece)
        x += advance_of(pieces_[piece]);
    return limit_coordinate(x);
}

TextLayout::Gap TextLayout::gap_near(int first_piece, int end_piece, int x) const
{
    int index = first_piece;
    // The last piece is never passed, so an `x` beyond the end of the line still finds a gap in
    // it.
    for (; index + 1 < end_piece && x >= advance_of(pieces_[index]); ++index)
        x -= advance_of(pieces_[index]);

    const TextPiece& piece = pieces_[index];
    const TextRun& run = run_of(piece);
    const int end = piece.start + piece.length + (piece.with_separators ? run.space_count() : 0);
    int passed = piece.start;
    for (; passed < end; ++passed) {
        const int width = run.width_of(passed + 1) - run.width_of(passed);
        // In a character 10 wide, an `x` of 5 gives the gap before it and 6 the gap after it.
        if (x <= width / 2)
            break;
        x -= width;
    }
    // A gap before the piece's first character is also the end of the line above; it shows on the line
    // that was pointed at.
    return { runs.caret_after(piece.run, passed), passed == piece.start };
}

std::optional<TextLayout::Gap> TextLayout::gap_on_next_line(const CaretPoint& from, int direction) const
{
    // Empty lines that only make way for a decoration are passed over; those opened by a line feed
    // can hold the caret.
    for (int index = from.line + direction; index >= 0 && index < line_count(); index += direction) {
        const TextLine& line = lines_[index];
        if (line.piece_count > 0)
            return gap_near(line.first_piece, line.end_piece(), x_on_line(from));
        if (line.opening_break > 0) {
            const int run = pieces_[line.first_piece].run;
            const int before_breaks = runs[run].word_length() + runs[run].space_count();
            return Gap { runs.caret_after(run, before_breaks + line.opening_break) };
        }
    }
    return std::nullopt;
}

int TextLayout::line_top(int line) const
{
    std::int64_t top = 0;
    for (int above = 0; above < line; ++above)
        top += lines_[above].height;
    return limit_coordinate(top);
}

const TextLine* TextLayout::line_at(int y) const
{
    for (const TextLine& line : lines_) {
        // The bottom edge belongs to the upper line: with two lines of height 20, a `y` of 20
        // gives the first.
        if (y <= line.height)
            return &line;
        y -= line.height;
    }
    return nullptr;
}

}

// The runs of a text as they are placed on lines. It refers to the runs by number, so whoever changes them
// lays the text out again.
#pragma once

#include "ui/text_runs.h"

#include <optional>

namespace tarvesk {

// Where text may go: the widget's width, less the decorations in its top corners.
struct TextRoom {
    int width = 0;
    IntPair left_decoration;
    IntPair right_decoration;

    // `y` counts from the top of the text.
    int left_at(int y) const { return y < left_decoration.y ? left_decoration.x : 0; }
    int decoration_width_at(int y) const
    {
        return left_at(y) + (y < right_decoration.y ? right_decoration.x : 0);
    }
    int width_at(int y) const { return width - decoration_width_at(y); }
};

// A run, or a part of one, on a line.
struct TextPiece {
    // As `start`: the piece stands for the text that is cut off before it.
    static constexpr int ELLIPSIS = -1;

    int run = 0;
    int start = 0; // The first of the word's characters that it shows,
    int length = 0; // and how many.
    int width = 0; // Of those characters.
    bool with_separators = false; // The run's spaces and line feeds belong to it.
};

struct TextLine {
    int first_piece = 0;
    int piece_count = 0;
    int width = 0;
    int height = 0;
    int descent = 0;

    // For an empty line that a line feed opens: which one, from 1, of the run of `first_piece`. Any other
    // empty line only moves the text down, past a decoration.
    int opening_break = 0;

    int end_piece() const { return first_piece + piece_count; }
    bool operator==(const TextLine&) const = default;
};

// Where a caret shows.
struct CaretPoint {
    static constexpr int LINE_START = -1;

    int line = 0;
    int piece = LINE_START;
    int x = 0; // From the left end of the piece.
};

enum class TextFlow {
    SINGLE, // One line, cut off at the right.
    RIGHT, // One line, cut off at the left behind an ellipsis.
    SIDEWAYS, // One piece for each run, on no line: the widget scrolls along them.
    WRAPPED,
};

class TextLayout {
public:
    explicit TextLayout(const TextRuns& runs)
        : runs(runs)
    {
    }

    void layout_lines(TextFlow flow, const TextRoom& room);

    const TextRoom& room() const { return room_; }
    int content_height() const { return content_height_; }
    const std::vector<TextPiece>& pieces() const { return pieces_; }
    const std::vector<TextLine>& lines() const { return lines_; }
    int piece_count() const { return static_cast<int>(pieces_.size()); }
    int line_count() const { return static_cast<int>(lines_.size()); }

    const TextRun& run_of(const TextPiece& piece) const { return runs[piece.run]; }
    std::u16string_view text_of(const TextPiece& piece) const;

    // From the piece's left end to that of the next.
    int advance_of(const TextPiece& piece) const;

    // Caret work. Places on a line count from its left end, however it is aligned.

    // Nothing for a caret in text that is cut off. Where a line is wrapped its end and the start of the next
    // are the same caret, and `at_next_line` chooses between them.
    std::optional<CaretPoint> caret_point(Caret caret, bool at_next_line) const;
    int x_on_line(const CaretPoint& point) const;

    // The gap between two characters that is nearest to `x`, before any line feed. There must be a piece.
    struct Gap {
        Caret caret;
        bool at_next_line = false;
    };
    Gap gap_near(int first_piece, int end_piece, int x) const;

    // The same on the nearest line above (-1) or below (1) on which a caret can stand.
    std::optional<Gap> gap_on_next_line(const CaretPoint& from, int direction) const;

    int line_top(int line) const;

    // The first line that reaches down to `y`.
    const TextLine* line_at(int y) const;

private:
    class Wrapper;

    int make_way_for_decorations();
    int layout_single(int y);
    int layout_sideways();
    int layout_right(int y);
    int layout_wrapped(int y);

    void add_tail(TextLine& line, int run, int room);
    void add_whole_runs(TextLine& line, int first_run);
    void add_whole_run(TextLine& line, int run);
    void add_piece(TextLine& line, const TextPiece& piece, int advance);
    TextPiece part_of_word(int run, int start, int length) const;

    bool holds(const TextPiece& piece, Caret caret) const;
    CaretPoint point_in_piece(int line, int piece, Caret caret, bool at_next_line) const;

    const TextRuns& runs;
    TextRoom room_;
    std::vector<TextPiece> pieces_;
    std::vector<TextLine> lines_;
    int content_height_ = 0;
};

}

// How a TextLayout wraps its runs over many lines.

#include "ui/text_layout.h"
#include "ui/widget.h"

namespace tarvesk {

// Fills one line after the other, from the top.
class TextLayout::Wrapper {
public:
    Wrapper(TextLayout& layout, int y)
        : layout(layout)
        , y(y)
    {
    }

    void add_run(int index)
    {
        const TextRun& run = layout.runs[index];
        if (line.width + run.word_width() <= available()) {
            layout.add_whole_run(line, index);
        } else if (run.word_width() <= layout.room_.width_at(y + std::max(line.height, run.height()))) {
            // An empty line that is closed takes the word down, past a decoration.
            if (line.piece_count == 0)
                line.height = run.height();
            close_line(line.width);
            layout.add_whole_run(line, index);
        } else if (!break_word(index)) {
            return;
        }
        add_breaks(index);
    }

    // Answers the height of the whole text.
    int finish()
    {
        if (line.piece_count > 0)
            add_line(line);
        return y;
    }

private:
    int available() const { return layout.room_.width_at(y); }

    // Spreads a word that is wider than a line over as many as it takes. False when it came to a line that
    // has no room for even one character; the rest of the run is then left out.
    bool break_word(int index)
    {
        const TextRun& run = layout.runs[index];
        int start = 0;
        int count = run.count_fitting(start, available() - line.width);
        while (start + count < run.word_length()) {
            if (count > 0)
                add_part(index, start, count);
            line.height = std::max(line.height, run.height());
            close_line(available());

            start += count;
            count = run.count_fitting(start, available());
            if (count == 0)
                return false;
        }
        add_part(index, start, count);
        return true;
    }

    void add_part(int index, int start, int count)
    {
        const TextPiece piece = layout.part_of_word(index, start, count);
        layout.add_piece(line, piece, layout.advance_of(piece));
    }

    // The line that the last line feed opens is filled by the next run. At the end of the text it is added
    // empty, as a place for the caret.
    void add_breaks(int index)
    {
        const int break_count = layout.runs[index].break_count();
        if (break_count == 0)
            return;
        TextLine empty {
            .first_piece = line.end_piece() - 1, .height = line.height, .descent = line.descent
        };
        close_line(line.width);

        const int empty_count = index + 1 == layout.runs.size() ? break_count : break_count - 1;
        for (empty.opening_break = 1; empty.opening_break <= empty_count; ++empty.opening_break)
            add_line(empty);
    }

    // Spaces at the end may hang over the edge, and do not count there. The room is that of the line being
    // closed, also when a word has just moved down to it, or aligning would push the word out at the right.
    void close_line(int width)
    {
        line.width = std::min(width, available());
        add_line(line);
        line = { .first_piece = layout.piece_count() };
    }

    void add_line(const TextLine& finished)
    {
        layout.lines_.push_back(finished);
        y = limit_coordinate(y + finished.height);
    }

    TextLayout& layout;
    TextLine line;
    int y;
};

int TextLayout::layout_wrapped(int y)
{
    Wrapper wrapper(*this, y);
    for (int run = 0; run < runs.size(); ++run)
        wrapper.add_run(run);
    return wrapper.finish();
}

}

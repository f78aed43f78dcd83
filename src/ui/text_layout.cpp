// The layouts of one line. Wrapping and caret work have files of their own.

#include "ui/text_layout.h"

#include "ui/widget.h"

namespace tarvesk {

namespace {

constexpr std::u16string_view ELLIPSIS_TEXT = u"\u2026";

}

void TextLayout::layout_lines(TextFlow flow, const TextRoom& room)
{
    room_ = room;
    pieces_.clear();
    lines_.clear();
    content_height_ = 0;
    if (runs.empty() || room.width <= 0)
        return;

    const int y = make_way_for_decorations();
    switch (flow) {
    case TextFlow::SINGLE:
        content_height_ = layout_single(y);
        break;
    case TextFlow::RIGHT:
        content_height_ = layout_right(y);
        break;
    case TextFlow::SIDEWAYS:
        content_height_ = layout_sideways();
        break;
    case TextFlow::WRAPPED:
        content_height_ = layout_wrapped(y);
        break;
    }
}

std::u16string_view TextLayout::text_of(const TextPiece& piece) const
{
    if (piece.start == TextPiece::ELLIPSIS)
        return ELLIPSIS_TEXT;
    return std::u16string_view(run_of(piece).to_text()).substr(piece.start, piece.length);
}

int TextLayout::advance_of(const TextPiece& piece) const
{
    return piece.width + (piece.with_separators ? run_of(piece).spaces_width() : 0);
}

// Without room between the decorations, an empty line takes the text down to where there is some.
int TextLayout::make_way_for_decorations()
{
    const IntPair left = room_.left_decoration;
    const IntPair right = room_.right_decoration;
    if (left.x + right.x < room_.width)
        return 0;
    const bool one_is_too_wide = std::max(left.x, right.x) > room_.width;
    const int height = one_is_too_wide ? std::max(left.y, right.y) : std::min(left.y, right.y);
    lines_.push_back({ .height = height });
    return height;
}

int TextLayout::layout_single(int y)
{
    const int available = room_.width_at(y);
    TextLine line;
    int run = 0;
    do {
        add_whole_run(line, run++);
    } while (run < runs.size() && line.width < available);
    line.width = std::min(line.width, available);
    return lines_.emplace_back(line).height;
}

int TextLayout::layout_sideways()
{
    TextLine line;
    add_whole_runs(line, 0);
    return line.height;
}

int TextLayout::layout_right(int y)
{
    int room = room_.width_at(y);
    int first_whole = runs.size();
    while (first_whole > 0 && runs[first_whole - 1].width() <= room)
        room -= runs[--first_whole].width();

    TextLine line;
    if (first_whole > 0) {
        const int ellipsis = limit_coordinate(runs[first_whole - 1].style().font.measure(ELLIPSIS_TEXT).x);
        if (room < ellipsis && first_whole < runs.size())
            room += runs[first_whole++].width();
        if (room < ellipsis)
            return 0;
        const int cut_run = first_whole - 1;
        add_piece(line, { .run = cut_run, .start = TextPiece::ELLIPSIS, .width = ellipsis }, ellipsis);
        add_tail(line, cut_run, room - ellipsis);
    }
    add_whole_runs(line, first_whole);
    return lines_.emplace_back(line).height;
}

// Adds as much of the end of the run as the room takes.
void TextLayout::add_tail(TextLine& line, int run, int room)
{
    if (room <= 0)
        return;
    const TextRun& cut = runs[run];
    const int room_for_word = room - cut.spaces_width();
    const int hidden = cut.count_fitting(0, cut.word_width() - room_for_word) + 1;
    const int shown = room_for_word > 0 ? std::max(cut.word_length() - hidden, 0) : 0;
    const int advance = shown > 0 ? room : std::min(room, cut.spaces_width());
    add_piece(line, part_of_word(run, cut.word_length() - shown, shown), advance);
}

void TextLayout::add_whole_runs(TextLine& line, int first_run)
{
    for (int run = first_run; run < runs.size(); ++run)
        add_whole_run(line, run);
}

void TextLayout::add_whole_run(TextLine& line, int run)
{
    add_piece(line, part_of_word(run, 0, runs[run].word_length()), runs[run].width());
}

void TextLayout::add_piece(TextLine& line, const TextPiece& piece, int advance)
{
    pieces_.push_back(piece);
    ++line.piece_count;
    line.width = limit_coordinate(line.width + advance);
    line.height = std::max(line.height, run_of(piece).height());
    line.descent = std::max(line.descent, run_of(piece).descent());
}

// The part that ends the word also takes the separators.
TextPiece TextLayout::part_of_word(int run, int start, int length) const
{
    const int end = start + length;
    const int width = runs[run].width_of(end) - runs[run].width_of(start);
    return { run, start, length, width, end == runs[run].word_length() };
}

}

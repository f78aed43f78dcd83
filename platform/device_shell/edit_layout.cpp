/*
 * Cuts a text into measured lines once, in the constructor, and then answers questions about
 * positions, rows and points from those lines. Each paragraph is measured whole; add_paragraph
 * splits it at the wrap width and shifts the measured edges, so wrapping needs no second
 * measurement. Lines keep positions of the whole text in ascending order, which the binary search
 * in row_of depends on.
 */
#include "device_shell/edit_layout.h"

#include "platform/drawing.h"
#include "platform/windows.h"
#include "system/surrogates.h"

#include <algorithm>

namespace platform {

namespace {

using Line = EditLayout::Line;

bool is_inside_character(std::u16string_view text, std::size_t position)
{
    if (position == 0 || position >= text.size())
        return false;
    return is_low_surrogate(text[position]) || text.substr(position - 1, 2) == u"\r\n";
}

Line measure(HDC context, std::u16string_view text, std::size_t start)
{
    // Edge 0 stays 0 and the extents go in from edge 1, so n units give n + 1 edges and the last
    // one is the full width.
    Line line = { start, start + text.size(), std::u16string(text), std::vector<int>(text.size() + 1) };
    std::replace_if(
        line.text.begin(), line.text.end(), [](char16_t unit) { return unit < u' '; }, u' ');
    SIZE size;
    GetTextExtentExPoint(
        context, line.text.c_str(), static_cast<int>(text.size()), 0, nullptr, line.edges.data() + 1, &size);
    return line;
}

// Lines end after a blank where there is one, and blanks may hang over the edge. Each line holds at least
// one character.
std::size_t end_of_line(const Line& paragraph, std::size_t from, int width)
{
    const std::u16string& text = paragraph.text;
    std::optional<std::size_t> after_blank;
    // With units 10 wide and a width of 40, "ab cd" still fits c, which ends at 40, but not d,
    // which ends at 50, so the line ends at 3, after the blank.
    for (std::size_t i = from; i < text.size(); i = next_position(text, i)) {
        if (text[i] == u' ')
            after_blank = i + 1;
        else if (i > from && paragraph.edges[next_position(text, i)] - paragraph.edges[from] > width)
            return after_blank.value_or(i);
    }
    return text.size();
}

}

std::size_t next_position(std::u16string_view text, std::size_t position)
{
    return std::min(position + (is_inside_character(text, position + 1) ? 2 : 1), text.size());
}

std::size_t previous_position(std::u16string_view text, std::size_t position)
{
    if (position == 0)
        return 0;
    return position - (is_inside_character(text, position - 1) ? 2 : 1);
}

int Line::x_of(std::size_t position) const
{
    return edges[std::clamp(position, start, start + text.size()) - start];
}

std::size_t Line::position_at(int x) const
{
    std::size_t index = 0;
    while (start + index < last_position) {
        const std::size_t next = next_position(text, index);
        // The middle of a character decides: with edges 0, 10 and 20, an x of 4 gives index 0 and
        // an x of 5 gives index 1.
        if (x < (edges[index] + edges[next]) / 2)
            break;
        index = next;
    }
    return start + index;
}

EditLayout::EditLayout(std::u16string_view text, const Format& format)
{
    const HDC context = GetDC(nullptr);
    SelectObject(context, format.font);
    TEXTMETRIC metrics;
    GetTextMetrics(context, &metrics);
    // The height is a divisor in position_at, so it must not be 0.
    line_height_ = std::max(metrics.tmHeight, 1);

    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end =
            format.multi_line ? std::min(text.find_first_of(u"\r\n", start), text.size()) : text.size();
        add_paragraph(measure(context, text.substr(start, end - start), start), format.wrap_width);
        // This passes a CR LF as a whole. At the end of the text next_position stands still, and
        // end + 1 ends the loop. A final line break leaves start at text.size(), which adds an
        // empty line for the caret.
        start = std::max(next_position(text, end), end + 1);
    }
    ReleaseDC(nullptr, context);
}

void EditLayout::add_paragraph(const Line& paragraph, std::optional<int> wrap_width)
{
    const std::size_t length = paragraph.text.size();
    std::size_t from = 0;
    // The body runs once even for an empty paragraph, so that it too gets a line.
    do {
        const std::size_t to = wrap_width ? end_of_line(paragraph, from, *wrap_width) : length;
        Line& line = lines_.emplace_back();
        line.start = paragraph.start + from;
        line.last_position = paragraph.start + (to == length ? to : previous_position(paragraph.text, to));
        line.text = paragraph.text.substr(from, to - from);
        for (std::size_t i = from; i <= to; ++i)
            line.edges.push_back(paragraph.edges[i] - paragraph.edges[from]);
        from = to;
    } while (from < length);
}

int EditLayout::row_of(std::size_t position) const
{
    // The first line starts at 0, so the row is never negative. A position inside a line break
    // falls to the line before it.
    const auto below = std::partition_point(
        lines_.begin(), lines_.end(), [=](const Line& line) { return line.start <= position; });
    return static_cast<int>(below - lines_.begin()) - 1;
}

const Line& EditLayout::line_at(int row) const
{
    return lines_[std::clamp(row, 0, static_cast<int>(lines_.size()) - 1)];
}

POINT EditLayout::point_of(std::size_t position) const
{
    const int row = row_of(position);
    return { line_at(row).x_of(position), row * line_height_ };
}

std::size_t EditLayout::position_at(POINT point) const
{
    return line_at(point.y / line_height_).position_at(point.x);
}

}

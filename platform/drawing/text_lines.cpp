/*
 * Breaks a text into measured lines and shortens those that do not fit a box. break_into_lines
 * cuts paragraphs first and then wraps them by words; shorten_lines works on its result and relies
 * on the widths stored there. The lines are views into the caller's text, which has to outlive
 * them.
 */
#include "drawing/text_lines.h"

#include <algorithm>

namespace platform {

namespace {

constexpr size_t NOWHERE = std::u16string_view::npos;

// The length of the leading words that fit. The first word is taken even when it does not.
size_t fitting_words(const Font& font, std::u16string_view text, std::int64_t width)
{
    size_t length = 0;
    std::int64_t used = 0;
    while (length < text.size()) {
        // A word takes the blanks before it along: in "ab  cd" the second one is "  cd". Blanks at
        // the very end count as a last word.
        const size_t word_end = std::min(text.find(u' ', text.find_first_not_of(u' ', length)), text.size());
        used += font.width_of(text.substr(length, word_end - length));
        // Without the test for length, a first word that is too wide would give 0 and add_wrapped
        // would never finish.
        if (used > width && length > 0)
            break;
        length = word_end;
    }
    return length;
}

void add_wrapped(std::vector<TextLine>& lines, const Font& font, std::u16string_view text, std::int64_t width)
{
    // The body runs at least once, so an empty paragraph still makes an empty line.
    do {
        const std::u16string_view line = text.substr(0, fitting_words(font, text, width));
        lines.push_back({ line, font.width_of(line) });
        // The blanks at a break belong to neither line; if only blanks are left, no further line
        // follows.
        text.remove_prefix(std::min(text.find_first_not_of(u' ', line.size()), text.size()));
    } while (!text.empty());
}

// Takes the text up to the next line feed off the front.
std::u16string_view take_paragraph(std::u16string_view& text)
{
    const size_t end = text.find_first_of(u"\r\n");
    const std::u16string_view paragraph = text.substr(0, end);
    text.remove_prefix(paragraph.size());
    if (end != NOWHERE)
        text.remove_prefix(text.starts_with(u"\r\n") ? 2 : 1);
    return paragraph;
}

// The first character stays whatever the width: a part of it tells more than a part of the ellipsis.
void end_with_ellipsis(TextLine& line, const Font& font, std::int64_t width)
{
    line.has_ellipsis = true;
    line.width += font.width_of(ELLIPSIS);
    while (line.width > width && line.text.size() > 1) {
        // With a limit of 50, a line of 56, an ellipsis of 10 and advances of 7, the width goes
        // 66, 59, 52, 45.
        line.width -= font.advance(line.text.back());
        line.text.remove_suffix(1);
    }
}

}

std::vector<TextLine> break_into_lines(
    const Font& font, std::u16string_view text, std::int64_t width, UINT format)
{
    if (format & DT_SINGLELINE)
        return { { text, font.width_of(text) } };

    std::vector<TextLine> lines;
    // A line feed at the very end adds no line: "a\n" gives one, "a\n\nb" three.
    do {
        const std::u16string_view paragraph = take_paragraph(text);
        if (format & DT_WORDBREAK)
            add_wrapped(lines, font, paragraph, width);
        else
            lines.push_back({ paragraph, font.width_of(paragraph) });
    } while (!text.empty());
    return lines;
}

void shorten_lines(
    std::vector<TextLine>& lines, const Font& font, std::int64_t width, std::int64_t height, UINT format)
{
    if (!(format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)))
        return;
    // Whole lines only, but at least one: a height of 40 with lines of 15 gives 2. The inner
    // maximum avoids dividing by zero.
    const std::int64_t fitting = std::max<std::int64_t>(height / std::max(font.height(), 1), 1);
    if ((format & DT_END_ELLIPSIS) && std::ssize(lines) > fitting) {
        lines.resize(fitting);
        end_with_ellipsis(lines.back(), font, width);
    }
    for (TextLine& line : lines) {
        // The last line left may have its ellipsis already and must not get a second.
        if (line.width > width && line.text.size() > 1 && !line.has_ellipsis)
            end_with_ellipsis(line, font, width);
    }
}

}

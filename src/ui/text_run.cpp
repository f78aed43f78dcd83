/*
 * Splits the first run off a text and measures it once, when it is constructed. From then on every
 * width comes from the stored edges and the width of one space, with no further call to the font.
 */
#include "ui/text_run.h"

#include "platform/text.h"
#include "ui/widget.h"

namespace tarvesk {

namespace {

bool is_break(char16_t character)
{
    return character == u'\n';
}

bool is_letter(char16_t character)
{
    return !IsCharSpace(character);
}

bool is_blank(char16_t character)
{
    return !is_letter(character) && !is_break(character);
}

// Takes the characters of one class off the front of the text, and answers how many they were.
int skip(std::u16string_view& text, bool (*belongs)(char16_t))
{
    const auto count = std::find_if_not(text.begin(), text.end(), belongs) - text.begin();
    text.remove_prefix(count);
    return static_cast<int>(count);
}

}

RunShape next_run(std::u16string_view text)
{
    // Two spaces, "ab", one space and a line feed give a word of 4, 1 space and 1 break. Without
    // "ab" the blanks are all taken here, and become the spaces after an empty word.
    const int indentation = skip(text, is_blank);
    const int letters = skip(text, is_letter);
    const int spaces = skip(text, is_blank);
    const int breaks = skip(text, is_break);
    if (letters == 0)
        return { 0, indentation, breaks };
    return { indentation + letters, spaces, breaks };
}

TextRun::TextRun(std::u16string_view text, RunShape shape, TextStyle style)
    : style_(std::move(style))
    , shape(shape)
    , text(text.substr(0, shape.length()))
{
    const IntPair space = style_.font.measure(u" ", 0, nullptr, &descent_);
    space_width_ = limit_coordinate(space.x);
    height_ = limit_coordinate(space.y);
    descent_ = limit_coordinate(descent_);

    style_.font.measure(text.substr(0, shape.word_length), 0, nullptr, nullptr, &edges);
    for (int& edge : edges)
        edge = limit_coordinate(edge);
}

int TextRun::width_of(int count) const
{
    // With edges 7, 15 and 21 and spaces of 5, a count of 5 gives 21 + 10 = 31.
    const int letters = std::min(count, word_length());
    const std::int64_t spaces = std::min(count - letters, space_count());
    return limit_coordinate((letters > 0 ? edges[letters - 1] : 0) + spaces * space_width_);
}

int TextRun::count_fitting(int start, int room) const
{
    if (room <= 0)
        return 0;
    const auto first = edges.begin() + start;
    // The search needs edges that never decrease. With edges 7, 15 and 21, a start of 1 and room
    // for 14, the limit is 21 and 2 characters fit.
    return static_cast<int>(std::upper_bound(first, edges.end(), width_of(start) + room) - first);
}

}

// The unit in which text is measured and laid out: one word, the spaces after it and the line feeds after
// those. The spaces that indent a line count as part of its first word; on a line without a word they are
// the spaces after an empty one.
#pragma once

#include "graphics/font_handle.h"
#include "graphics/rgba.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarvesk {

struct PictureValue;

struct TextStyle {
    FontHandle font;
    Rgba color;
    const PictureValue* background = nullptr; // Must outlive the runs that have it.
};

// How many characters each part of a run has.
struct RunShape {
    int word_length = 0;
    int space_count = 0;
    int break_count = 0;

    int length() const { return word_length + space_count + break_count; }
};

// The run with which the text begins. It is empty only for an empty text.
RunShape next_run(std::u16string_view text);

// No size of a run exceeds COORDINATE_LIMIT, whatever the font and the text.
class TextRun {
public:
    // Takes the shape's characters from the front of the text, and measures them.
    TextRun(std::u16string_view text, RunShape shape, TextStyle style);

    const TextStyle& style() const { return style_; }

    // Every character, each kind of white space as it was given.
    const std::u16string& to_text() const { return text; }

    int length() const { return shape.length(); }
    int word_length() const { return shape.word_length; }
    int space_count() const { return shape.space_count; }
    int break_count() const { return shape.break_count; }

    // The width of the first `count` characters. Line feeds have none.
    int width_of(int count) const;

    int width() const { return width_of(length()); }
    int word_width() const { return width_of(word_length()); }
    int spaces_width() const { return width() - word_width(); }
    int space_width() const { return space_width_; }
    int height() const { return height_; }
    int descent() const { return descent_; }

    // How many characters of the word, from `start` on, fit into the room.
    int count_fitting(int start, int room) const;

private:
    TextStyle style_;
    RunShape shape;
    std::u16string text;
    std::vector<int> edges; // The right edge of each character of the word.
    int space_width_ = 0;
    int height_ = 0;
    int descent_ = 0;
};

}

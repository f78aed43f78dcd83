// The text of an edit control, cut into lines and measured. A position is an index into the text; the
// caret stands before the unit at that index.
#pragma once

#include "platform/types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Both step over a surrogate pair or a CR LF as a whole, and stop at the ends of the text.
std::size_t next_position(std::u16string_view text, std::size_t position);
std::size_t previous_position(std::u16string_view text, std::size_t position);

class EditLayout {
public:
    struct Line {
        std::size_t start = 0;
        std::size_t last_position = 0; // Where a line is wrapped, its very end belongs to the next one.
        std::u16string text; // As it is shown, with blanks for control characters.
        std::vector<int> edges; // The left edge of each unit, and then the line's width.

        // A position on another line counts as the nearer end of this one.
        int x_of(std::size_t position) const;
        std::size_t position_at(int x) const;
    };

    struct Format {
        HFONT font = nullptr;
        bool multi_line = false;
        std::optional<int> wrap_width;
    };

    EditLayout(std::u16string_view text, const Format& format);

    // Never empty.
    const std::vector<Line>& lines() const { return lines_; }
    int line_height() const { return line_height_; }

    int row_of(std::size_t position) const;

    // The first or the last line for a row outside the text.
    const Line& line_at(int row) const;

    // Both count from the top left corner of the text. A position's point is the top of the caret.
    POINT point_of(std::size_t position) const;
    std::size_t position_at(POINT point) const;

private:
    void add_paragraph(const Line& paragraph, std::optional<int> wrap_width);

    std::vector<Line> lines_;
    int line_height_ = 1;
};

}

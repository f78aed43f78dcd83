// One text widget in red letters of the fixed font, and ways to read what it lays out and paints.
#pragma once

#include "platform/utf8.h"
#include "ui/screen_fixture.h"
#include "ui/text_widget.h"

namespace tarvesk::test {

struct TextFixture : ScreenFixture {
    using Places = std::vector<int>;

    // `values` are the root's only child, in the skin language. They are given the font and the colour.
    template<typename Kind = TextWidget>
    Kind& build(
        const std::string& values, IntPair size, const std::string& font = "{size: 12, face: Fixed Test}")
    {
        const std::string source =
            "Root:\n  children:\n    - {id: it, color: '#ff0000', font: " + font + ", " + values + "}\n";
        load_skin(source);
        show(u"Root", size);
        return dynamic_cast<Kind&>(*root.children().front());
    }

    static std::string decoration(const std::string& id, IntPair size)
    {
        return "{type: color, color: '#0000ff', id: '" + id + "', design_size: [" + std::to_string(size.x)
            + ", " + std::to_string(size.y) + "]}";
    }

    // Each line as its pieces, then its width: "one|two 65".
    static std::vector<std::string> lines_of(const TextWidget& widget)
    {
        const TextLayout& layout = widget.layout();
        std::vector<std::string> lines;
        for (const TextLine& line : layout.lines()) {
            std::string text;
            for (int piece = line.first_piece; piece < line.end_piece(); ++piece) {
                text += piece > line.first_piece ? "|" : "";
                text += platform::to_utf8(layout.text_of(layout.pieces()[piece]));
            }
            lines.push_back(text + " " + std::to_string(line.width));
        }
        return lines;
    }

    // The left edges of the letters of a line whose top is at `y`.
    Places letters_at(int y) const
    {
        const int row = y + fixed_font::INK_TOP;
        const auto inked = [&](int x, int at) { return x >= 0 && is_marked(pixel(x, at)); };
        Places places;
        for (int x = 0; x < canvas.size().x; ++x) {
            if (inked(x, row) && !inked(x - 1, row) && !inked(x, row - 1))
                places.push_back(x - fixed_font::INK_LEFT);
        }
        return places;
    }
};

}

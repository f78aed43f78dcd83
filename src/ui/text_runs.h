// A text cut into runs, and the places in it where a caret can stand.
#pragma once

#include "ui/text_run.h"

namespace tarvesk {

// Stands after character `index` of run `run`. Between two runs it belongs to the first, so the index is -1
// only at the very start of the text.
struct Caret {
    int run = 0;
    int index = -1;

    bool at_start() const { return index < 0; }
    bool operator==(const Caret&) const = default;
};

// Text that is put in has each tab replaced by four spaces and, unless `wrap` is set, each carriage return
// and line feed by one.
class TextRuns {
public:
    bool empty() const { return runs.empty(); }
    int size() const { return static_cast<int>(runs.size()); }
    const TextRun& operator[](int index) const { return runs[index]; }

    std::u16string to_text() const;

    // The width of the widest line when nothing is wrapped.
    int natural_width() const;

    void clear() { runs.clear(); }

    // Cuts the text into runs and puts them before run `position`. Answers the position after them.
    int tokenize(std::u16string_view text, int position, const TextStyle& style, bool wrap);

    // Both need at least one run, cut only the caret's run and its neighbours anew, and answer the caret
    // after the change. Words that grow together take the style of the last.
    Caret insert(Caret caret, std::u16string_view text, bool wrap);
    Caret erase_before(Caret caret);

    // The caret `count` characters after the start of the run, or at the end of the text if that is nearer.
    Caret caret_after(int run, int count) const;

    Caret caret_left(Caret caret) const { return caret_after(caret.run, std::max(caret.index, 0)); }
    Caret caret_right(Caret caret) const { return caret_after(caret.run, caret.index + 2); }
    Caret end() const { return empty() ? Caret {} : end_of(size() - 1); }
    Caret end_of(int run) const { return { run, runs[run].length() - 1 }; }

    // How far the caret is from the start when all runs stand on one line.
    int caret_x(Caret caret) const;

private:
    template<typename StyleAt>
    int cut(std::u16string_view text, int position, StyleAt style_at);

    Caret replace(Caret caret, int erased, std::u16string_view inserted);

    std::vector<TextRun> runs;
};

}

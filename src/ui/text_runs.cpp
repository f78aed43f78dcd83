/*
 * Keeps a text as a row of measured runs and edits it by cutting anew only what a change can
 * reach. New text has its white space converted, is cut into runs at the end of the row and is
 * then moved into place. Since a change can renumber the runs, a caret is found again by counting
 * characters, and an older caret must not be used afterwards.
 */
#include "ui/text_runs.h"

#include "ui/widget.h"

namespace tarvesk {

namespace {

std::u16string convert_white_space(std::u16string_view text, bool wrap)
{
    constexpr int SPACES_PER_TAB = 4;
    std::u16string converted;
    converted.reserve(text.size());
    for (const char16_t character : text) {
        if (character == u'\t')
            converted.append(SPACES_PER_TAB, u' ');
        else if (!wrap && (character == u'\r' || character == u'\n'))
            converted += u' ';
        else
            converted += character;
    }
    return converted;
}

}

std::u16string TextRuns::to_text() const
{
    std::u16string text;
    for (const TextRun& run : runs)
        text += run.to_text();
    return text;
}

int TextRuns::natural_width() const
{
    int widest = 0;
    int line_width = 0;
    for (const TextRun& run : runs) {
        line_width = limit_coordinate(line_width + run.width());
        widest = std::max(widest, line_width);
        if (run.break_count() > 0)
            line_width = 0;
    }
    return widest;
}

// `style_at` is asked with the place in the text of each word's last character.
template<typename StyleAt>
int TextRuns::cut(std::u16string_view text, int position, StyleAt style_at)
{
    const int old_size = size();
    // The rest of the text is not empty here, so each run has at least one character and the loop
    // moves on.
    for (size_t start = 0; start < text.size(); start += runs.back().length()) {
        const RunShape shape = next_run(text.substr(start));
        runs.emplace_back(text.substr(start), shape, style_at(start + std::max(shape.word_length - 1, 0)));
    }
    // With 5 old runs, position 2 and 3 new ones, the new runs become 2 to 4 and the answer is 5.
    std::rotate(runs.begin() + position, runs.begin() + old_size, runs.end());
    return position + size() - old_size;
}

int TextRuns::tokenize(std::u16string_view text, int position, const TextStyle& style, bool wrap)
{
    return cut(convert_white_space(text, wrap), position, [&](size_t) { return style; });
}

Caret TextRuns::insert(Caret caret, std::u16string_view text, bool wrap)
{
    return replace(caret, 0, convert_white_space(text, wrap));
}

Caret TextRuns::erase_before(Caret caret)
{
    return caret.at_start() ? caret : replace(caret, 1, {});
}

// A change can join the caret's run to either neighbour, but cannot move the far end of one. So the three
// together come out as they would if the whole text were cut anew.
Caret TextRuns::replace(Caret caret, int erased, std::u16string_view inserted)
{
    const int first = std::max(caret.run - 1, 0);
    const int last = std::min(caret.run + 1, size() - 1);
    const std::u16string before = first < caret.run ? runs[first].to_text() : u"";
    const std::u16string after = last > caret.run ? runs[last].to_text() : u"";

    // The erased characters lie just before the caret: at index 3, erasing one keeps characters 0
    // to 2.
    const int kept = caret.index + 1 - erased;
    std::u16string changed = runs[caret.run].to_text();
    changed.replace(kept, erased, inserted);

    const int old_end = last + 1;
    // The new runs go behind the old ones, so `first`, `last` and the caret's run still name the
    // old runs while their styles are read. Erasing the space between "ab" and "cd" gives one run
    // "abcd" in the style of "cd".
    cut(before + changed + after, old_end, [&](size_t place) {
        if (place < before.size())
            return runs[first].style();
        return runs[place < before.size() + changed.size() ? caret.run : last].style();
    });
    runs.erase(runs.begin() + first, runs.begin() + old_end);
    // The borders between runs may have moved, so the caret is counted from the start of the first
    // one. If nothing is left, it is the caret of an empty text.
    return caret_after(first, static_cast<int>(before.size() + kept + inserted.size()));
}

Caret TextRuns::caret_after(int run, int count) const
{
    // A place between two runs belongs to the earlier one, which keeps carets comparable.
    if (count == 0 && run > 0)
        return end_of(run - 1);
    for (; run < size(); ++run) {
        // With runs of 3 and 4 characters, a count of 5 from run 0 ends in run 1 at index 1.
        if (count <= runs[run].length())
            return { run, count - 1 };
        count -= runs[run].length();
    }
    return end();
}

int TextRuns::caret_x(Caret caret) const
{
    if (caret.at_start())
        return 0;
    std::int64_t x = runs[caret.run].width_of(caret.index + 1);
    for (int run = 0; run < caret.run; ++run)
        x += runs[run].width();
    return limit_coordinate(x);
}

}

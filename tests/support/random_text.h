// Seeded choices and texts, for the tests that compare edits with a plain string and those that type.
#pragma once

#include <random>
#include <string>
#include <string_view>

namespace tarvesk::test {

class RandomText {
public:
    RandomText(std::u16string_view characters, unsigned seed)
        : characters(characters)
        , random(seed)
    {
    }

    // 0 to count - 1.
    int pick(int count) { return static_cast<int>(random() % count); }

    // Up to `longest` characters, each one of those given.
    std::u16string some_text(int longest) { return text(pick(longest + 1)); }

    // So many characters, each one of those given.
    std::u16string text(int length)
    {
        std::u16string text(length, u' ');
        for (char16_t& character : text)
            character = characters[pick(static_cast<int>(characters.size()))];
        return text;
    }

private:
    std::u16string_view characters;
    std::mt19937 random;
};

}

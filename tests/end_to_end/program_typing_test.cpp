// The installed panel and keyboard, typing into the programs that people use, at a human pace and fast.
#include "end_to_end/handheld.h"
#include "platform/utf8.h"
#include "support/random_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace tarvesk::test {
namespace {

using namespace std::chrono_literals;

// Both levels of the board's Russian layout: more symbols than the server's keymap has keycodes to spare,
// so that the panel must lend keycodes again and again.
constexpr std::u16string_view RUSSIAN = u"йцукенгшщзхфывапролджэячсмитьбюъё"
                                        u"ЙЦУКЕНГШЩЗХФЫВАПРОЛДЖЭЯЧСМИТЬБЮЪЁ";

// Chromium keeps its window from getting small; on this screen it still fits above the keyboard.
constexpr SIZE SCREEN = { 640, 480 };

struct Speed {
    const char* name;
    Pace pace;
    std::size_t line_length;
};

// About four taps a second, each held for a moment.
constexpr Speed HUMAN_PACE { "HumanPace", { 250ms, 80ms }, 20 };
// A press and a release together, every 20 ms.
constexpr Speed FIFTY_A_SECOND { "FiftyASecond", { 20ms, 0ms }, RUSSIAN.size() };

constexpr unsigned LINES = 3;

// The first line has no character twice, so that each is the first use of that character. Later lines
// are drawn at random and use most characters again.
std::u16string line_of(std::size_t length, unsigned line)
{
    if (line > 0)
        return RandomText(RUSSIAN, line + 1).text(static_cast<int>(length));
    std::u16string text(RUSSIAN);
    std::shuffle(text.begin(), text.end(), std::mt19937(line + 1));
    return text.substr(0, length);
}

class ProgramTypingTest : public testing::TestWithParam<std::tuple<Receiver, Speed>> { };

TEST_P(ProgramTypingTest, EveryCharacterOfRussianWithCapitalsArrives)
{
    const auto [receiver, speed] = GetParam();
    Handheld handheld(INSTALLED_DEVICE, { .screen = SCREEN, .receiver = receiver });
    handheld.set_pace(speed.pace);
    handheld.tap_key(u"layout");
    for (unsigned line = 0; line < LINES; ++line) {
        const std::u16string text = line_of(speed.line_length, line);
        handheld.type(u"russian", text + u'\n');
        const std::string typed = platform::to_utf8(text);
        const std::string received = handheld.receiver().next_line();
        EXPECT_EQ(received, typed) << "line " << line << " came as " << received << "\ninstead of " << typed;
    }
    EXPECT_EQ(handheld.panel().errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramTypingTest,
    testing::Combine(testing::Values(Receiver::Terminal, Receiver::Chromium, Receiver::Firefox,
                         Receiver::QtLineEdit, Receiver::GtkEntry),
        testing::Values(HUMAN_PACE, FIFTY_A_SECOND)),
    [](const auto& info) {
        return std::string(name_of(std::get<0>(info.param))) + std::get<1>(info.param).name;
    });

}
}

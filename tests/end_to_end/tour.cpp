// A short tour of an installed device on a screen that nobody sees. It prints what the terminal received,
// fails when that is not what was typed, and leaves screenshots.
#include "end_to_end/settings_visit.h"

#include <iostream>

using namespace tarvesk::test;
namespace fs = std::filesystem;

namespace {

// Takes one Handheld through a fixed script and compares the lines that the terminal receives with
// what was typed. The order of the steps matters: the first one types with the Russian layout, the
// second puts the German one in its place, and the third holds keys on the German one. A wrong
// line throws, which ends the tour, and main() turns the exception into a message and a failing
// exit code.
class Tour {
public:
    Tour(const fs::path& installed, fs::path screenshots, const HandheldOptions& options)
        : handheld(installed, options)
        , screenshots(std::move(screenshots))
    {
        // The parameter of the same name has been moved from by now, so the member has to be named
        // with "this".
        fs::create_directories(this->screenshots);
    }

    void type_in_two_alphabets()
    {
        std::cout << "Taps, and strokes for shift, space, backspace and enter\n";
        // The stroke up makes the "h" a capital, the one to the right is the space, the one to the
        // left takes back the "x", and the one down ends the line.
        handheld.stroke(Handheld::Direction::Up);
        handheld.type(u"english", u"hello,");
        handheld.stroke(Handheld::Direction::Right);
        handheld.type(u"english", u"worldx");
        handheld.stroke(Handheld::Direction::Left);
        handheld.stroke(Handheld::Direction::Down);
        expect_line("Hello, world");
        photograph("keyboard");

        std::cout << "The Russian layout and the symbol layer\n";
        handheld.tap_key(u"layout");
        handheld.type(u"russian", u"Привет ");
        handheld.tap_key(u"extra");
        handheld.type_symbols(u"1+2=3\n");
        // Only the symbols end in a newline, so both layers arrive together as one line.
        expect_line("Привет 1+2=3");
        photograph("symbols");
    }

    void change_layouts()
    {
        std::cout << "The settings key: the German layout in place of the Russian one\n";
        handheld.tap_settings_key();
        SettingsVisit settings(handheld);
        photograph("settings");
        settings.toggle_layout(u"Deutch");
        settings.toggle_layout(u"Russian");
        settings.close();

        handheld.tap_key(u"layout");
        handheld.type(u"deutch", u"Grüße\n");
        expect_line("Grüße");
    }

    void show_the_styles()
    {
        std::cout << "The options entry: one key held in each zoom style\n";
        // Each release types the held character, so "z", "o", "o" and "m" gather in one unfinished
        // line until enter completes "zoom".
        hold_in_style(u"flat_zoom", u'z');
        hold_in_style(u"glass_zoom", u'o');
        hold_in_style(u"i_zoom", u'o');
        hold_in_style(u"simple", u'm');
        handheld.tap_key(u"enter");
        expect_line("zoom");
    }

private:
    void hold_in_style(const std::u16string& style, char16_t character)
    {
        // The visit before this one closed the program, so each style has to start it again.
        handheld.tap_options_entry();
        SettingsVisit settings(handheld);
        settings.choose_style(style);
        settings.close();

        handheld.hold(u"deutch", character);
        // For the simple style no magnifier is awaited, and the picture shows the held key as it
        // is.
        if (style != u"simple")
            handheld.await_magnifier();
        // Taken before the release, while the key is still held.
        photograph(style);
        handheld.user().release();
    }

    void expect_line(const std::string& typed)
    {
        const std::string received = handheld.terminal().next_line();
        // Printed before the comparison, so that a wrong line is seen as well as the expected one.
        std::cout << "    the terminal received: " << received << std::endl;
        if (received != typed)
            throw std::runtime_error("that should have been: " + typed);
    }

    // Lets animations come to rest first.
    void photograph(const fs::path& name)
    {
        constexpr std::chrono::milliseconds STILL_FOR(300);
        XUser& user = handheld.user();
        // Two pictures 300 milliseconds apart have to be equal. If anything moved between them,
        // the next try takes a new pair.
        await("a still picture", [&] {
            const std::vector<std::uint16_t> before = user.pixels(user.screen());
            std::this_thread::sleep_for(STILL_FOR);
            return user.pixels(user.screen()) == before;
        });
        // "/" makes a temporary path and "+=" appends to it without a separator, so "keyboard"
        // becomes keyboard.png in the folder, and the member stays as it was.
        user.save_screenshot((screenshots / name) += ".png");
    }

    Handheld handheld;
    fs::path screenshots;
};

}

int main(int count, char** values)
{
    const std::vector<std::string> arguments(values + 1, values + count);
    if (arguments.size() != 5) {
        std::cerr << "usage: tour DEVICE SCREENSHOT_FOLDER WIDTH HEIGHT DPI\n";
        return EXIT_FAILURE;
    }
    try {
        // std::stoi throws when an argument does not begin with a number. The conversion stands
        // inside the try block, so that ends like a failed step.
        Tour tour(arguments[0], arguments[1],
            { { std::stoi(arguments[2]), std::stoi(arguments[3]) }, std::stoi(arguments[4]) });
        tour.type_in_two_alphabets();
        tour.change_layouts();
        tour.show_the_styles();
    } catch (const std::exception& failure) {
        std::cerr << "The tour failed: " << failure.what() << "\n";
        return EXIT_FAILURE;
    }
    std::cout << "The screenshots are in " << arguments[1] << "\n";
    return EXIT_SUCCESS;
}

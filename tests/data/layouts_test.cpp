// The shipped layouts and key maps, read as the keyboard reads them.

#include "core/text.h"
#include "keyboard/model/layout_settings.h"
#include "keyboard/model/zoom_settings.h"
#include "platform/utf8.h"
#include "support/test_device.h"

#include <cctype>
#include <gmock/gmock.h>

namespace tarvesk::test {
namespace {

// Loads layouts from the shipped data that the fixture puts on a test device and compares the
// characters on their keys with what a user needs. One helper of the fixture joins the unshifted
// and the shifted state into a single string, the other reduces a wanted set to what that string
// lacks. The last test goes on from characters to virtual key codes, for which it enables one
// layout at a time.
constexpr std::size_t KEY_COUNT = 33;
constexpr std::u16string_view LATIN = u"abcdefghijklmnopqrstuvwxyz";

class ShippedLayouts : public testing::Test {
protected:
    ShippedLayouts() { device.add_shipped_data(); }

    // What the keys type with and without shift.
    static std::u16string characters(std::u16string_view name, bool symbol_layer)
    {
        std::u16string all;
        for (const bool shift : { false, true }) {
            KeyboardLayout layout;
            std::u16string short_name;
            EXPECT_TRUE(LayoutSettings::load_layout(name, layout, short_name, shift, symbol_layer));
            // Has to come before the erase, which leaves a symbol layer with 32 characters.
            EXPECT_EQ(layout.size(), KEY_COUNT) << platform::to_utf8(layout);
            // The character at the settings key's place must not count as one that the layer
            // offers.
            if (symbol_layer)
                layout.erase(ZoomSettings().settings_id, 1);
            all += layout;
        }
        return all;
    }

    // An empty result means that nothing is missing; otherwise the failed comparison prints the
    // very characters that are.
    static std::string missing(std::u16string_view wanted, const std::u16string& offered)
    {
        std::u16string result(wanted);
        std::erase_if(result, [&](char16_t character) { return offered.find(character) != offered.npos; });
        return platform::to_utf8(result);
    }

    TestDevice device;
};

TEST_F(ShippedLayouts, EveryLayoutFillsTheKeysInBothStates)
{
    const std::vector<std::u16string> names = LayoutSettings::get_available_layouts();
    EXPECT_THAT(names, testing::IsSupersetOf({ u"English", u"Deutch", u"French", u"Russian" }));
    for (const std::u16string& name : names)
        EXPECT_EQ(characters(name, false).size(), 2 * KEY_COUNT);
}

TEST_F(ShippedLayouts, TheSymbolLayerHasTheArrowsAndAllOfAsciiButTheLetters)
{
    std::u16string wanted = u"←↑→↓";
    // From '!' to '~' there are 94 characters; without the 52 letters 42 remain, and the arrows
    // make it 46. Space is left out, being below '!'.
    for (char16_t character = u'!'; character <= u'~'; ++character) {
        if (!std::isalpha(character))
            wanted += character;
    }
    EXPECT_EQ(missing(wanted, characters(u"", true)), "");
}

TEST_F(ShippedLayouts, EveryLanguageHasItsLetters)
{
    const auto both_cases = [](const std::u16string& letters) { return letters + to_upper(letters); };
    const std::u16string latin = both_cases(std::u16string(LATIN));
    const std::pair<const char16_t*, std::u16string> alphabets[] = {
        { u"english", latin },
        { u"deutch", latin + both_cases(u"äöü") + u"ß" },
        { u"french", latin + both_cases(u"éèàç") + u"âêîôûùëïœ" },
        { u"russian", both_cases(u"абвгдеёжзийклмнопрстуфхцчшщъыьэюя") },
    };
    // Either layer may supply a letter, so the two are joined before the search.
    for (const auto& [name, letters] : alphabets)
        EXPECT_EQ(missing(letters, characters(name, false) + characters(name, true)), "");
}

TEST_F(ShippedLayouts, EveryCtrlShortcutCanBeTypedInEveryLayout)
{
    for (const std::u16string& name : LayoutSettings::get_available_layouts()) {
        SCOPED_TRACE(platform::to_utf8(name));
        // Written before `settings` is constructed, so that this layout is the enabled one.
        device.write_text(PRODUCT / "layouts/layouts.ini", u"layout_0=" + name);
        const LayoutSettings settings;
        std::u16string keys;
        for (const char16_t character : characters(name, false))
            keys += static_cast<char16_t>(settings.char_to_vk(character));

        // The virtual key codes of the letter keys equal the ASCII capitals, so the collected
        // codes can be searched like text.
        EXPECT_EQ(missing(to_upper(std::u16string(LATIN)), keys), "");
        // The Russian letter is the Cyrillic one, a different character from the Latin c, yet it
        // must give the same key code for Ctrl+C to work.
        EXPECT_EQ(settings.char_to_vk(name == u"Russian" ? u'с' : u'c'), 'C');
    }
}

}
}

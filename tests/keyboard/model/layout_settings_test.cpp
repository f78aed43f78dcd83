/*
 * Runs the layout settings against small text files on a test device and compares the files they
 * leave behind with exact text. A test writes layouts.ini and the layout or key map files first,
 * because constructing LayoutSettings already reads the list and may write it. Destroying the
 * settings can write the list as well, so some tests put the object in an inner block and look at
 * the file after it.
 */
#include "core/file.h"
#include "core/text.h"
#include "core/text_file.h"
#include "keyboard/model/layout_settings.h"
#include "support/test_device.h"

#include <gmock/gmock.h>

namespace tarvesk {
namespace {

using testing::ElementsAre;

struct Layouts : testing::Test {
    static std::u16string list_of(std::initializer_list<const char16_t*> names)
    {
        std::u16string text;
        int number = 0;
        for (const char16_t* name : names)
            text += make_text("layout_", number++, "=", name, "\n");
        return text;
    }

    void write(const std::string& name, std::u16string_view text) const
    {
        device.write_text(folder / name, text);
    }
    std::u16string list() const { return device.read_text(folder / "layouts.ini"); }

    void add_files(std::initializer_list<std::string> names) const
    {
        for (const std::string& name : names)
            write(name + ".txt", u"short x\nline1 a\nline2 b\nline3 c\n");
    }

    // "SHORT:characters", with a '!' in front when the load failed.
    static std::u16string load(std::u16string_view name, bool shift, bool symbols = false)
    {
        // The old contents show what a load overwrites. When the file is missing the result is
        // "!old:", so the layout has been emptied while the short name was left alone.
        KeyboardLayout layout = u"stale";
        std::u16string short_name = u"old";
        const bool loaded = LayoutSettings::load_layout(name, layout, short_name, shift, symbols);
        return make_text(loaded ? "" : "!", short_name, ":", layout);
    }

    test::TestDevice device;
    std::filesystem::path folder = test::PRODUCT / "layouts";
};

TEST_F(Layouts, AFreshFolderGetsTheBuiltInEnglish)
{
    const LayoutSettings settings;
    EXPECT_EQ(settings.current_layout(), u"english");
    EXPECT_EQ(list(), u"layout_0=english\n");
    EXPECT_EQ(device.read_text(folder / "english.txt"),
        u"short en\nline1 @qwertyuiop\nline2 /asdfghjkl'\nline3 !?zxcvbnm,.\n");
    EXPECT_EQ(load(u"English", true), u"EN:@QWERTYUIOP/ASDFGHJKL'!?ZXCVBNM,.");
}

TEST_F(Layouts, RowsChangeCaseUnlessSpeltOutOrSymbols)
{
    const std::u16string rows = u"line1 Яя\nline2 Éé\nline2_with_shift aB\nline3 z\n";
    write("mixed.txt", u"short ру\n" + rows);
    write("symbolic_layout.xtr", rows);
    // An ordinary row is put into the case asked for. line2_with_shift replaces line2 only when
    // shift is on, and its aB is taken as spelt, so shift gives ЯЯ, aB and Z.
    EXPECT_EQ(load(u"mixed", false), u"РУ:яяééz");
    EXPECT_EQ(load(u"mixed", true), u"РУ:ЯЯaBZ");
    // For symbols the name does not matter: symbolic_layout.xtr is read and its rows are kept as
    // spelt. It has no short line, hence "old".
    EXPECT_EQ(load(u"none", false, true), u"old:ЯяÉéz");
    EXPECT_EQ(load(u"none", true, true), u"old:ЯяaBz");
}

TEST_F(Layouts, AnIncompleteFileFailsWithTheRowsReadSoFar)
{
    write("short.txt", u"short s\nline1 a\nline3 c\n");
    EXPECT_EQ(load(u"short", false), u"!s:a");
    EXPECT_EQ(load(u"missing", false), u"!old:");
}

TEST_F(Layouts, ANameWithASeparatorIsAMissingFile)
{
    add_files({ "sub/a" });
    write("virtual_keys/vk_sub/a.txt", u"q 81");
    write("layouts.ini", list_of({ u"sub/a", u"sub\\a" }));
    EXPECT_EQ(load(u"sub/a", false), u"!old:");
    EXPECT_FALSE(LayoutSettings::is_valid_layout(u"sub\\a"));
    EXPECT_EQ(LayoutSettings().char_to_vk(u'q'), 0);
    LayoutSettings::ensure_layout_file(u"../outside");
    EXPECT_FALSE(device.exists(test::PRODUCT / "outside.txt"));
}

TEST_F(Layouts, TheLayoutKeyCyclesButGoesBackAfterTyping)
{
    add_files({ "a", "b", "c" });
    write("layouts.ini", list_of({ u"a", u"b", u"c" }));
    {
        LayoutSettings settings;
        settings.switch_layout(false);
        EXPECT_EQ(list(), list_of({ u"b", u"c", u"a" }));
        settings.switch_layout(false);
        EXPECT_EQ(list(), list_of({ u"c", u"a", u"b" }));
        // The layout just left sits at the end of the list, so going back swaps the two ends: c,
        // a, b becomes b, a, c.
        settings.switch_layout(true);
        EXPECT_EQ(list(), list_of({ u"b", u"a", u"c" }));
    }
    EXPECT_EQ(list(), list_of({ u"b", u"c", u"a" }));
}

TEST_F(Layouts, TheLayoutKeyStillSwitchesAfterTheListWasChanged)
{
    add_files({ "a", "b", "c" });
    // The first list drops the current a. The second drops b and keeps a under another case, so c
    // is the only one left to switch to.
    for (const std::u16string& changed : { list_of({ u"b", u"c" }), list_of({ u"c", u"A" }) }) {
        write("layouts.ini", list_of({ u"a", u"b", u"c" }));
        LayoutSettings settings;
        write("layouts.ini", changed);
        settings.check_layouts();
        settings.switch_layout(true);
        EXPECT_EQ(settings.current_layout(), u"c");
    }
}

TEST_F(Layouts, CheckGivesUpDisabledLayouts)
{
    write("layouts.ini", list_of({ u"a", u"b" }));
    LayoutSettings settings;
    // b has left the list, and c is not taken as the secondary layout in its place. A equals the
    // current a except for case, so a stays.
    write("layouts.ini", list_of({ u"c", u"A" }));
    settings.check_layouts();
    EXPECT_EQ(settings.current_layout(), u"a");
    EXPECT_EQ(settings.secondary_layout(), u"");

    write("layouts.ini", u"layout_7=d\nlayout_5=c\n");
    settings.check_layouts();
    EXPECT_EQ(settings.current_layout(), u"c");

    write("layouts.ini", u"");
    settings.check_layouts();
    EXPECT_EQ(settings.current_layout(), u"english");
    EXPECT_EQ(list(), list_of({ u"english" }));
}

// A list without a single name would leave the keyboard without characters for good.
TEST_F(Layouts, AListThatNamesNoLayoutCountsAsEmpty)
{
    write("layouts.ini", u"other=x\nlayout_0=\n");
    LayoutSettings settings;
    EXPECT_EQ(settings.current_layout(), u"english");
    EXPECT_EQ(list(), list_of({ u"english" }));

    write("layouts.ini", u"layout_0=\n");
    settings.check_layouts();
    EXPECT_EQ(settings.current_layout(), u"english");
    EXPECT_EQ(list(), list_of({ u"english" }));
}

TEST_F(Layouts, GapsNeitherDropNorDoubleAnEntry)
{
    // Sorted by number these are a, b, A and c; the second a is dropped and the nameless entry
    // skipped. Sorted as text, 10 would come before 2 and so c before b.
    const std::u16string with_gaps = u"layout_10=c\nlayout_0=a\nother=x\nlayout_2=b\nlayout_3=A\nlayout_4=\n";
    write("layouts.ini", with_gaps);
    EXPECT_THAT(LayoutSettings::get_enabled_layouts(), ElementsAre(u"A", u"B", u"C"));
    LayoutSettings settings;
    EXPECT_EQ(settings.secondary_layout(), u"b");
    settings.save(false);
    EXPECT_EQ(list(), list_of({ u"a", u"b", u"c" }));

    write("layouts.ini", with_gaps);
    // Nothing is removed, yet the list is written again without its gaps, and the result is the
    // number of layouts left.
    EXPECT_EQ(settings.remove_layout(u"other"), 3);
    EXPECT_EQ(list(), list_of({ u"a", u"b", u"c" }));
}

TEST_F(Layouts, ARemovedLayoutDoesNotComeBackWhenEitherProgramEnds)
{
    write("layouts.ini", list_of({ u"english", u"russian" }));
    {
        // This one read the list while english was still in it, and it is destroyed after the
        // other, so its end must not write the old list back.
        const LayoutSettings keyboard;
        LayoutSettings settings_program;
        EXPECT_EQ(settings_program.remove_layout(u"English"), 1);
    }
    EXPECT_EQ(list(), list_of({ u"russian" }));
}

TEST_F(Layouts, AReaderOfTheOldListGetsAllOfIt)
{
    const std::u16string old_list = list_of({ u"a", u"b", u"c" });
    write("layouts.ini", old_list);
    // Opened before the change and read after it, so the new list must not be written over the
    // bytes of the old one.
    File reader(u"%program_files%/Orlent/Tarvesk/layouts/layouts.ini", FileMode::Read);
    LayoutSettings().remove_layout(u"a");
    EXPECT_EQ(list(), list_of({ u"b", u"c" }));
    EXPECT_EQ(read_text_file(reader, INT32_MAX), old_list);
}

TEST_F(Layouts, AddingMovesALayoutToTheEnd)
{
    write("layouts.ini", list_of({ u"english", u"russian" }));
    {
        LayoutSettings settings;
        settings.add_layout(u"English");
        settings.add_layout(u"Old.french");
    }
    EXPECT_EQ(list(), list_of({ u"russian", u"English", u"Old.french" }));
    EXPECT_THAT(LayoutSettings::get_enabled_layouts(), ElementsAre(u"Russian", u"English", u"Old.french"));
}

TEST_F(Layouts, AvailableLayoutsAreLedByEnglishAndDeutchAndListedOnce)
{
    add_files({ "zulu", "ENGLISH", "alpha", "deutch", "sub/other", "old.french", "Zulu", "english" });
    EXPECT_THAT(LayoutSettings::get_available_layouts(),
        ElementsAre(u"English", u"Deutch", u"Alpha", u"Old.french", u"Zulu"));
}

TEST_F(Layouts, TheLayoutsOwnKeyMapComesFirst)
{
    // A value may be a number or a single character: "я z" gives the code of capital Z, 2x is read
    // as far as its digits, and "no" gives 0. For w, the 87 of the layout's own map wins over the
    // 1 here.
    write("virtual_keys/vk_keys.ini", u"q 81\nw 1\nя z\nx 2x\ny no\n");
    write("virtual_keys/vk_english.txt", u"w 87\n");
    const LayoutSettings settings;
    const std::pair<char16_t, int> cases[] = { { u'Q', 81 }, { u'w', 87 }, { u'Я', 'Z' }, { u'x', 2 },
        { u'y', 0 }, { u'?', 0 } };
    for (const auto& [character, code] : cases)
        EXPECT_EQ(settings.char_to_vk(character), code);
}

}
}

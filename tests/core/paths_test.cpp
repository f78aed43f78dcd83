/*
 * Checks how paths are expanded, taken apart and compared, how folders are searched by masks, and
 * how the system language follows the locale. The path tests are mostly pairs of input and result.
 * The search tests share a small tree of files and folders that the fixture makes anew for each of
 * them.
 */
#include "core/find_files.h"
#include "core/paths.h"
#include "core/system_language.h"
#include "support/test_device.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace tarvesk {
namespace {

using testing::UnorderedElementsAre;

TEST(Paths, OnlyALeadingMacroIsExpanded)
{
    // A macro counts only at the very start and in lower case; elsewhere it stays as text. Forward
    // slashes become backslashes in every case, also where no macro was expanded.
    const std::pair<std::u16string, std::u16string> cases[] = {
        { u"%program_files%/Orlent/a.txt", u"\\Program Files\\Orlent\\a.txt" },
        { u"%windows%", u"\\Windows" },
        { u"%app_full_name%", u"\\Windows\\core_tests" },
        { u"%app_path%/english.lng", u"\\Windows\\english.lng" },
        { u"%app_name%.txt", u"core_tests.txt" },
        { u"x/%app_path%", u"x\\%app_path%" },
        { u"%APP_PATH%/x", u"%APP_PATH%\\x" },
    };
    for (const auto& [path, expanded] : cases)
        EXPECT_EQ(expand_path(path), expanded);
    EXPECT_EQ(get_app_path(), u"\\Windows\\core_tests");
}

TEST(Paths, PartsOfAPath)
{
    EXPECT_EQ(directory_part(u"a\\b/c"), u"a\\b/");
    EXPECT_EQ(directory_part(u"c"), u"");
    EXPECT_EQ(parent_directory(u"a\\b\\c\\"), u"a\\b\\");
    EXPECT_EQ(get_base_name(u"\\a.b\\c"), u"c");
    // Only the last extension is taken off, and a dot in a folder's name does not begin one.
    EXPECT_EQ(get_base_name(u"\\x\\en.gb.lng"), u"en.gb");
    EXPECT_EQ(strip_extension(u"a.b/c"), u"a.b/c");
    // The separator at the end of the folder is replaced and not doubled, and an empty folder adds
    // none.
    EXPECT_EQ(join_path(u"dir/", u"f"), u"dir\\f");
    EXPECT_EQ(join_path(u"", u"f"), u"f");
}

TEST(Paths, ComparisonIgnoresCaseMacrosAndSeparators)
{
    EXPECT_TRUE(same_path(u"%windows%/Папка/", u"\\WINDOWS\\папка"));
    EXPECT_TRUE(path_starts_with(u"/a/B", u"\\A\\b\\c"));
    // The path comes first and the beginning it should have comes second in neither order of
    // length by chance: /a/B begins \A\b\c, but the longer /a/b/c cannot begin /a/b.
    EXPECT_FALSE(path_starts_with(u"/a/b/c", u"/a/b"));
}

struct Walk : testing::Test {
    Walk()
    {
        for (const char* file : { "a.txt", "b.ini", "one/stop.txt", "one/deep/c.txt", "two/d.TXT" })
            device.write_bytes(std::filesystem::path("Windows") / file, "");
    }

    test::TestDevice device;
};

TEST_F(Walk, WithoutRecursionFoldersAreNamedButNotEntered)
{
    FileListCollector found;
    // The first mask chooses files and the second folders, so "one" is left out. The results begin
    // with the path as it was given, with its macro unexpanded.
    find_files(found, u"%windows%", u"*.txt", u"t*", false);
    EXPECT_THAT(found.files, UnorderedElementsAre(u"%windows%\\a.txt"));
    EXPECT_THAT(found.directories, UnorderedElementsAre(u"%windows%\\two"));
    EXPECT_THAT(list_files(u"/missing", u"*"), testing::IsEmpty());
}

TEST_F(Walk, AStopEndsOnlyTheFolderItHappensIn)
{
    struct Stopper : FileVisitor {
        bool on_file(const std::u16string& path) override
        {
            // The name is noted before the answer is given, so stop.txt is in the list although it
            // ends the search of its folder. The folder "deep" inside it is then not entered,
            // while "two" still is.
            return names.emplace_back(file_name_part(path)) != u"stop.txt";
        }
        std::vector<std::u16string> names;
    } visitor;

    // The mask also matches d.TXT, and a stop inside a subfolder does not make the whole search
    // answer false.
    EXPECT_TRUE(find_files(visitor, u"/Windows", u"*.txt", u"*", true));
    EXPECT_THAT(visitor.names, UnorderedElementsAre(u"a.txt", u"stop.txt", u"d.TXT"));
}

TEST(SystemLanguage, FollowsTheLocale)
{
    const std::tuple<const char*, std::u16string, std::u16string> cases[] = {
        { "ru_RU.UTF-8", u"RUSSIAN", u"RU" },
        { "lv_LV.UTF-8", u"LATVIAN", u"" },
        { "de_AT", u"GERMAN", u"DE" },
    };
    for (const auto& [locale, expected_name, expected_code] : cases) {
        setenv("LC_ALL", locale, true);
        std::u16string name;
        // The question mark shows that the code is really written: for Latvian, which has a name
        // but no code here, it must become empty.
        std::u16string code = u"?";
        get_system_language(name, &code);
        EXPECT_EQ(name, expected_name);
        EXPECT_EQ(code, expected_code);
    }
    unsetenv("LC_ALL");
}

}
}

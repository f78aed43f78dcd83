/*
 * Checks the registry functions, the log that a registry value switches on and off, and the fatal
 * error that a second singleton raises. Each test makes its own device, which supplies the
 * registry and the folder with the log file. The log looks at its switch when get_log() is called,
 * so the tests change the value first and then ask for the stream.
 */
#include "core/log.h"
#include "core/product.h"
#include "core/registry.h"
#include "core/singleton.h"
#include "support/test_device.h"

#include <gmock/gmock.h>

namespace tarvesk {
namespace {

TEST(Registry, ValuesAreReadOnlyAsWhatTheyAre)
{
    const test::TestDevice device;
    const char16_t* key = u"HKEY_LOCAL_MACHINE\\a\\b";
    ASSERT_TRUE(write_registry_string(key, u"text", u"abc"));
    ASSERT_TRUE(write_registry_string(key, u"empty", u""));
    ASSERT_TRUE(write_registry_dword(key, u"number", 7));

    std::u16string text;
    DWORD number = 0;
    EXPECT_TRUE(read_registry_string(key, u"text", text));
    EXPECT_TRUE(read_registry_dword(key, u"number", number));
    // A value of the other type counts as a failed read, and the targets keep "abc" and 7 from the
    // reads before.
    EXPECT_FALSE(read_registry_string(key, u"number", text));
    EXPECT_FALSE(read_registry_dword(key, u"text", number));
    EXPECT_EQ(text, u"abc");
    EXPECT_EQ(number, 7U);
    // An empty string is a value like any other: the read succeeds and clears the old text.
    EXPECT_TRUE(read_registry_string(key, u"empty", text));
    EXPECT_EQ(text, u"");

    // Deleting the outer key takes the key inside it along, with its values.
    EXPECT_TRUE(delete_registry_key(u"HKEY_LOCAL_MACHINE\\a"));
    EXPECT_FALSE(read_registry_dword(key, u"number", number));
}

TEST(Registry, AnUnknownRootFails)
{
    const test::TestDevice device;
    EXPECT_FALSE(write_registry_dword(u"HKEY_CURRENT_CONFIG\\x", u"n", 1));
    // The names of the roots are matched with their letter case.
    EXPECT_FALSE(write_registry_dword(u"hkey_current_user\\x", u"n", 1));
    EXPECT_FALSE(delete_registry_key(u"x"));
}

TEST(Log, FollowsTheSwitchAndStartsAnewEachTime)
{
    const test::TestDevice device;
    get_log() << "lost";
    EXPECT_FALSE(device.exists("Temp/core_tests.txt"));
    // Reading the switch made the key, and wrote no value into it.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"Software\\Orlent", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD size = 0;
    // The key opens, and it is only the value in it that is missing.
    EXPECT_EQ(RegQueryValueEx(key, u"Log", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);

    device.switch_log(true);
    get_log() << "first " << 1;
    EXPECT_TRUE(is_log_enabled());
    // The switch has to be a number. The text "1" has the wrong type and so turns the log off, at
    // the next call of get_log().
    write_registry_string(VENDOR_KEY, u"Log", u"1");
    get_log() << "lost";
    EXPECT_FALSE(is_log_enabled());
    EXPECT_EQ(device.log(), "first 1");

    device.switch_log(true);
    get_log() << "2";
    // The earlier line is gone, since switching the log on again begins a new file.
    EXPECT_EQ(device.log(), "2");
}

TEST(Log, AStatementSurvivesBeingSwitchedOffHalfWay)
{
    const test::TestDevice device;
    device.switch_log(true);
    OutputStream& statement = get_log() << "kept";
    device.switch_log(false);
    // This call notices that the log is off. The reference from before must still be usable after
    // it, and what is written through it is dropped.
    get_log();
    statement << "lost";
    EXPECT_EQ(device.log(), "kept");
}

TEST(FatalError, ASecondSingletonIsLoggedAndEndsTheProcessAsAFailure)
{
    struct Only : Singleton<Only> { };
    const test::TestDevice device;
    device.switch_log(true);
    {
        Only first;
        EXPECT_EQ(Only::instance(), &first);
        // The second object is made in a child process, so the first stays the registered one
        // here. The child writes to the same log file, which is how its message can be read below.
        EXPECT_EXIT(const Only second, testing::ExitedWithCode(1), "");
    }
    // The first object has left its scope, and its destructor cleared the pointer.
    EXPECT_EQ(Only::instance(), nullptr);
    EXPECT_EQ(device.log(), "Rizav: Singleton is already instantiated @ Singleton::Singleton()\n");
}

}
}

/*
 * Checks the registry's functions and the file Windows/registry.ini, in which a device keeps its
 * keys and values. Most tests use set_number and get_number; others write the file directly, where
 * n=4:02000000 below a key's line is the number 2, its bytes in hex with the lowest first. Many
 * change the file behind this process's back and expect the next reading to show it. Limits on a
 * process are set in a ForkedProcess, so that they end with it and do not reach later tests, and
 * the result comes back as its exit code.
 */
#include "forked_process.h"
#include "platform/utf8.h"
#include "registry_access.h"
#include "support/no_change_notifications.h"
#include "support/test_device.h"
#include "support/wait_until.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sys/resource.h>

namespace tarvesk::test {
namespace {

class Registry : public testing::Test {
protected:
    static std::vector<std::string> sub_keys(LPCWSTR path)
    {
        HKEY key = nullptr;
        RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, &key);
        std::vector<std::string> names;
        WCHAR name[MAX_PATH] = {};
        // The count of names found so far is the index of the next one. length is the buffer's
        // capacity on the way in and the name's length on the way out, so it must be reset before
        // each call, or a short name would leave too little room for a longer one.
        for (DWORD length = MAX_PATH;
             RegEnumKeyEx(key, names.size(), name, &length, nullptr, nullptr, nullptr, nullptr)
             == ERROR_SUCCESS;
             length = MAX_PATH)
            names.push_back(platform::to_utf8({ name, length }));
        RegCloseKey(key);
        return names;
    }

    TestDevice device;
};

TEST_F(Registry, KeepsAnyNameAndFindsItInAnyLetterCase)
{
    // These names hold characters that have a meaning in the file, such as brackets, the equals
    // sign and the line break, and must survive being stored there.
    set_number(u"Software\\[Ключ]\n", u"a=b:%41\n[", 1);
    set_number(u"Software\\[Ключ]\n", u"", 2);
    // Leading, doubled and trailing backslashes make no difference to a path, and letter case is
    // ignored in Cyrillic too.
    EXPECT_EQ(get_number(u"\\SOFTWARE\\\\[кЛЮЧ]\n\\", u"A=B:%41\n["), 1u);
    // A null name and an empty one mean the same value.
    EXPECT_EQ(get_number(u"Software\\[Ключ]\n", nullptr), 2u);
    EXPECT_EQ(get_number(u"Software", u""), std::nullopt);
}

TEST_F(Registry, TooSmallABufferStillLearnsTypeAndSize)
{
    const WCHAR text[] = u"abc";
    RegSetValueEx(HKEY_USERS, u"Text", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof(text));

    WCHAR buffer[4] = {};
    DWORD type = 0;
    // The text with its terminator takes 8 bytes, so 1 is too few. The failed query leaves the
    // buffer alone but sets size to 8, with which the same query then succeeds.
    DWORD size = 1;
    const auto query = [&](HKEY key) {
        return RegQueryValueEx(key, u"Text", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    };
    EXPECT_EQ(query(HKEY_USERS), ERROR_MORE_DATA);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, sizeof(text));
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(query(HKEY_USERS), ERROR_SUCCESS);
    EXPECT_EQ(platform::to_utf8(buffer), "abc");
    EXPECT_EQ(query(HKEY_LOCAL_MACHINE), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(query(nullptr), ERROR_INVALID_HANDLE);
}

TEST_F(Registry, ListsAndDeletesSubKeys)
{
    // Top\b c and Topmost begin like Top\b and Top without lying below them, so a comparison of
    // bare beginnings would list or delete too much.
    for (const LPCWSTR path : { u"Top\\b\\deep", u"Top\\b c", u"Top\\A", u"Topmost\\x" })
        set_number(path, u"n", 1);
    // The names come sorted without regard to letter case, not in the order of creation, and deep
    // is left out as it lies one level lower.
    EXPECT_THAT(sub_keys(u"top"), testing::ElementsAre("A", "b", "b c"));

    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, u"TOP\\B"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, u"TOP\\B"), ERROR_FILE_NOT_FOUND);
    // A path of backslashes alone names the root key itself, which cannot be deleted.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, u"\\"), ERROR_INVALID_PARAMETER);
    EXPECT_THAT(sub_keys(u"Top"), testing::ElementsAre("A", "b c"));
    // Deleting Top\b took the keys below it along.
    EXPECT_EQ(get_number(u"Top\\b\\deep", u"n"), std::nullopt);
}

TEST_F(Registry, BelongsToItsDevice)
{
    set_number(u"Key", u"n", 1);
    {
        // While this second device lives, registry calls go to it. Its end makes the first one
        // current again, with its value untouched.
        const TestDevice other;
        EXPECT_EQ(get_number(u"Key", u"n"), std::nullopt);
        set_number(u"Key", u"n", 2);
    }
    EXPECT_EQ(get_number(u"Key", u"n"), 1u);
}

TEST_F(Registry, ShowsAnotherProcesssChangeAtOnce)
{
    for (DWORD number = 0; number < 5; ++number) {
        // From the second round on, this process has already read the former number, so an answer
        // from memory alone would be out of date.
        ForkedProcess([=] { set_number(u"Key", u"n", number); }).wait();
        EXPECT_EQ(get_number(u"Key", u"n"), number);
    }
}

// The other process stores its change as the registry does, in a new file that takes the old one's name.
// Also where the host allows a watch on the registry's folder but none on the folders above it.
TEST_F(Registry, ShowsAnotherProcesssChangeAfterTheDeviceFolderWasReplaced)
{
    const auto changed_after_replacement = [](TestDevice& replaced) {
        set_number(u"Key", u"n", 1);
        // Without this reading there would be nothing remembered that the replacement of the
        // folder could make stale.
        const bool was_read = get_number(u"Key", u"n") == 1u;
        replaced.replace();
        replaced.write_bytes("Windows/registry.new", "[HKEY_CURRENT_USER\\Key]\nn=4:02000000\n");
        std::filesystem::rename(
            replaced.folder() / "Windows/registry.new", replaced.folder() / "Windows/registry.ini");
        return was_read && get_number(u"Key", u"n") == 2u;
    };
    EXPECT_TRUE(changed_after_replacement(device));
    ForkedProcess at_the_limit([&] {
        if (!refuse_added_watches())
            _exit(EXIT_FAILURE);
        // _exit runs no destructors, so the device lives in an inner block that ends before it,
        // and only this flag is carried out.
        bool is_changed = false;
        {
            TestDevice other;
            is_changed = changed_after_replacement(other);
        }
        _exit(is_changed ? EXIT_SUCCESS : EXIT_FAILURE);
    });
    EXPECT_EQ(at_the_limit.wait(), EXIT_SUCCESS) << "with no watch on the folders above";
}

// An editor saves through a link by renaming a new file over the one that the link leads to, in a folder
// that no watch on the registry's folder sees.
TEST_F(Registry, ShowsAChangeSavedThroughALinkIntoAnotherFolder)
{
    namespace fs = std::filesystem;
    const fs::path target = device.folder() / "Elsewhere/registry.ini";
    device.write_bytes("Elsewhere/registry.ini", "[HKEY_CURRENT_USER\\Key]\nn=4:01000000\n");
    // Written long before, so that only the stamp can give the replacement away.
    fs::last_write_time(target, fs::file_time_type::clock::now() - std::chrono::seconds(10));
    fs::create_symlink(target, device.folder() / "Windows/registry.ini");
    // Reads the file through the link once, so that its replacement below meets a registry that
    // already knows the old content.
    EXPECT_EQ(get_number(u"Key", u"n"), 1u);

    // The new text is as long as the old one, so the size does not betray the change either.
    device.write_bytes("Elsewhere/registry.new", "[HKEY_CURRENT_USER\\Key]\nn=4:02000000\n");
    fs::rename(device.folder() / "Elsewhere/registry.new", target);
    EXPECT_EQ(get_number(u"Key", u"n"), 2u);
}

// Where the registry's folder cannot be watched, its file is told by its stamp alone, which must see also a
// rewrite in place that keeps the size and the time: a copy that keeps its times, or a second write within
// the clock's tick. Also where the host refuses statx.
TEST_F(Registry, ShowsARewriteInPlaceThatKeepsSizeAndTime)
{
    namespace fs = std::filesystem;
    // Each number has one digit, so the rewritten files are all equally long. Number 2 takes the
    // time of number 1, as a copy that keeps its times would, and number 4 that of number 3, like
    // a second write within one tick. The file's time is read before the rewrite that it is passed
    // to.
    const auto rewrites_seen = [](const TestDevice& rewritten) {
        const fs::path file = rewritten.folder() / "Windows/registry.ini";
        const auto rewrite = [&](int number, std::optional<fs::file_time_type> written) {
            std::ofstream(file, std::ios::trunc) << "[HKEY_CURRENT_USER\\Key]\nn=4:0" << number << "000000\n";
            if (written)
                fs::last_write_time(file, *written);
        };
        set_number(u"Key", u"n", 0);
        rewrite(1, fs::file_time_type::clock::now() - std::chrono::seconds(10));
        // In the checks that follow, the reading stands before is_seen, so that it takes place
        // even after an earlier one failed. Skipping it would change what the registry has seen
        // before the next rewrite.
        bool is_seen = get_number(u"Key", u"n") == 1u;
        rewrite(2, fs::last_write_time(file));
        is_seen = get_number(u"Key", u"n") == 2u && is_seen;
        rewrite(3, std::nullopt);
        is_seen = get_number(u"Key", u"n") == 3u && is_seen;
        rewrite(4, fs::last_write_time(file));
        return get_number(u"Key", u"n") == 4u && is_seen;
    };
    EXPECT_TRUE(rewrites_seen(device));
    for (const bool has_statx : { true, false }) {
        ForkedProcess at_the_limit([&] {
            // statx is refused only in the second run. A refusal that cannot be set up fails the
            // test instead of letting it pass untried.
            if (!refuse_added_watches() || (!has_statx && !refuse_statx()))
                _exit(EXIT_FAILURE);
            bool is_seen = false;
            {
                const TestDevice other;
                is_seen = rewrites_seen(other);
            }
            _exit(is_seen ? EXIT_SUCCESS : EXIT_FAILURE);
        });
        EXPECT_EQ(at_the_limit.wait(), EXIT_SUCCESS)
            << "with no watch, " << (has_statx ? "with" : "without") << " statx";
    }
}

// Every reading then looks at the file, and the first that cannot watch its folder says why: at the host's
// limit, or where a folder above may not be read.
TEST_F(Registry, WorksAndSaysSoOnceWhereItsFolderCannotBeWatched)
{
    const std::pair<std::function<bool()>, const char*> refusals[] = {
        { refuse_change_notifications, "no more change notifications" },
        { [] { return refuse_added_watches(EACCES); }, "does not let its folder be watched" },
    };
    for (const auto& refusal : refusals) {
        const std::function<bool()>& refuse = refusal.first;
        const char* said_why = refusal.second;
        const std::filesystem::path errors = device.folder() / "Temp/errors";
        // The child opens this file without emptying it, so the message of the former case would
        // be counted again.
        std::filesystem::remove(errors);
        ForkedProcess without_change_notifications([&] {
            const int said = open(errors.c_str(), O_WRONLY | O_CREAT, 0600);
            // Standard error is redirected before the refusal is set up, so that the file catches
            // whatever is said from then on.
            if (said < 0 || dup2(said, STDERR_FILENO) < 0 || !refuse())
                _exit(EXIT_FAILURE);
            // Each round has a new device with its own folder, yet the three together may print
            // one line only. The inner process writes to the same standard error and has to keep
            // quiet as well.
            for (DWORD number = 1; number <= 3; ++number) {
                const TestDevice other;
                set_number(u"Key", u"n", 0);
                ForkedProcess([=] { set_number(u"Key", u"n", number); }).wait();
                if (get_number(u"Key", u"n") != number)
                    _exit(EXIT_FAILURE);
            }
            _exit(EXIT_SUCCESS);
        });
        EXPECT_EQ(without_change_notifications.wait(), EXIT_SUCCESS) << said_why;
        std::ifstream said(errors);
        std::vector<std::string> lines;
        for (std::string line; std::getline(said, line);)
            lines.push_back(line);
        // Exactly one line is allowed, and it must name the reason that belongs to this refusal.
        EXPECT_THAT(lines, testing::ElementsAre(testing::HasSubstr(said_why)));
    }
}

TEST_F(Registry, LosesNoUpdateAmongProcessesAndThreads)
{
    constexpr char16_t KEYS = 20;
    // Each writer puts its own digit before the letters a to t, as in 1a, so no two writers make
    // the same key. An update lost between them shows as fewer than 80 keys in the end.
    const auto add_keys = [](char16_t writer) {
        for (char16_t key = u'a'; key < u'a' + KEYS; ++key)
            set_number((std::u16string(u"Top\\") + writer + key).c_str(), u"n", 1);
    };
    // Both processes are forked before the thread starts, because a fork copies only the calling
    // thread and would also copy a lock that another one holds at that moment.
    ForkedProcess first([&] { add_keys(u'1'); });
    ForkedProcess second([&] { add_keys(u'2'); });
    std::thread third(add_keys, u'3');
    add_keys(u'4');
    third.join();
    first.wait();
    second.wait();
    EXPECT_EQ(sub_keys(u"Top").size(), 4u * KEYS);
}

TEST_F(Registry, IsWholeDuringAndAfterTheWorkOfAKilledWriter)
{
    set_number(u"Witness", u"n", 7);
    for (DWORD round = 0; round < 5; ++round) {
        // Besides resetting the number, this shows that the writer killed in the round before left
        // nothing behind that stops others from writing.
        ASSERT_EQ(set_number(u"Busy", u"n", 0), ERROR_SUCCESS);
        // Writes without end until the round is over and its destructor kills it, at whatever
        // point of a write it has reached.
        const ForkedProcess writer([] {
            for (DWORD number = 1; set_number(u"Busy", u"n", number) == ERROR_SUCCESS;)
                ++number;
        });
        // Waits for a number above the round, 1 in the first and 5 in the last, so the writer is
        // killed after different amounts of work. Witness is read all the while and may not vanish
        // even for a moment.
        ASSERT_TRUE(wait_until([&] {
            EXPECT_EQ(get_number(u"Witness", u"n"), 7u);
            return get_number(u"Busy", u"n") > round;
        }));
    }
    EXPECT_EQ(get_number(u"Witness", u"n"), 7u);
}

TEST_F(Registry, AFailedWriteIsReportedAndChangesNothing)
{
    set_number(u"Key", u"n", 1);
    ForkedProcess writer([] {
        // Eight bytes are less than the key's line alone needs, so the new content cannot be
        // written in full.
        const rlimit tiny_files = { 8, 8 };
        // By default this signal would kill the process at the limit; when it is ignored, the
        // write fails with an error that the registry can report.
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &tiny_files);
        // The error code itself becomes the exit code, which it can because ERROR_ACCESS_DENIED is
        // 5 and an exit code holds up to 255.
        _exit(set_number(u"Key", u"n", 2));
    });
    EXPECT_EQ(writer.wait(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(get_number(u"Key", u"n"), 1u);
}

TEST_F(Registry, CanBeReadWhereItCannotBeWrittenAndDespiteDamagedLines)
{
    // The damage is a value before any key, bytes that are not hex, a lone percent sign and a
    // key's line that was cut short. The 6 after that cut line must not count for Key, or it would
    // replace the 5.
    device.write_bytes("Windows/registry.ini",
        "stray=4:00\n[HKEY_CURRENT_USER\\Key]\nbad=4:zz\n%=\n\nn=4:05000000\n[cut sho\nn=4:06000000\n");
    // A folder in the lock's place stops even the superuser.
    std::filesystem::create_directory(device.folder() / "Windows/registry.lock");

    HKEY key = nullptr;
    // The key exists, so this only opens it, which has to work without the lock. The write below
    // needs the lock and is refused.
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, u"Key", 0, nullptr, 0, KEY_READ, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(set_number(u"Key", u"n", 2), ERROR_ACCESS_DENIED);
    EXPECT_EQ(get_number(u"Key", u"n"), 5u);
}

}
}

/*
 * Runs the Windows-style file functions on a TestDevice, whose root is a folder on the host. Most
 * tests prepare files on the host side, act through the functions under test and then compare
 * contents, listings or the last error. Where the last error matters it is read right after the
 * failing step, before another call can replace it. Change notifications get the longest test,
 * whose steps build on the files that earlier ones leave behind.
 */
#include "forked_process.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/special_folders.h"
#include "platform/synchronization.h"
#include "platform/utf8.h"
#include "support/no_change_notifications.h"
#include "support/test_device.h"

#include <gmock/gmock.h>

#include <fstream>
#include <functional>

namespace tarvesk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Files : public testing::Test {
protected:
    static HANDLE open(LPCWSTR path, DWORD access, DWORD creation)
    {
        return CreateFile(path, access, FILE_SHARE_READ, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
    }

    static bool write(LPCWSTR path, std::string_view bytes, DWORD creation = CREATE_ALWAYS)
    {
        const HANDLE file = open(path, GENERIC_WRITE, creation);
        // Makes OPEN_ALWAYS and OPEN_EXISTING append, while CREATE_ALWAYS has emptied the file
        // already. If opening failed, the write fails on the invalid handle and the result is
        // false.
        SetFilePointer(file, 0, nullptr, FILE_END);
        DWORD written = 0;
        const BOOL succeeded = WriteFile(file, bytes.data(), bytes.size(), &written, nullptr);
        CloseHandle(file);
        return succeeded && written == bytes.size();
    }

    // The names of folders end in a slash.
    static std::vector<std::string> find(LPCWSTR pattern)
    {
        std::vector<std::string> names;
        WIN32_FIND_DATA found;
        const HANDLE search = FindFirstFile(pattern, &found);
        if (search == INVALID_HANDLE_VALUE)
            return names;
        // The first entry came with FindFirstFile, so it is stored before FindNextFile is asked.
        // The search has to end for want of files and not through some other error.
        do {
            const bool is_folder = found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
            names.push_back(platform::to_utf8(found.cFileName) + (is_folder ? "/" : ""));
        } while (FindNextFile(search, &found));
        EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
        EXPECT_TRUE(FindClose(search));
        return names;
    }

    TestDevice device;
};

TEST_F(Files, EverySpellingOfAPathLeadsToTheSameFileInsideTheDevice)
{
    device.write_bytes("Temp/Ёлка.txt", "");
    std::string expected;
    for (const LPCWSTR path :
        { u"\\Temp\\Ёлка.txt", u"/TEMP/ёЛКА.TXT", u"temp\\\\/ёлка.txt", u"\\Windows\\..\\Temp\\.\\Ёлка.txt",
            u"\\..\\..\\Temp\\Ёлка.txt", u"Temp/../../../Temp/Ёлка.txt" }) {
        EXPECT_TRUE(write(path, "x", OPEN_ALWAYS));
        // Each spelling adds one x to the same file, so the third must find "xxx". One that led
        // elsewhere would create a second file and leave this one short.
        EXPECT_EQ(device.read_bytes("Temp/Ёлка.txt"), expected += 'x') << platform::to_utf8(path);
    }
    // Going up from the root stays at the root, and none of the spellings has left anything new
    // there.
    EXPECT_THAT(find(u"\\..\\*"), ElementsAre("Program Files/", "Temp/", "Windows/"));
}

TEST_F(Files, OpeningFailsForMissingFilesMissingFoldersAndFolders)
{
    EXPECT_EQ(open(u"\\Temp\\missing", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(open(u"\\Missing\\file", GENERIC_WRITE, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_EQ(open(u"\\Temp", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(open(u"", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
}

TEST_F(Files, AChangeNotificationIsSignalledByEveryKindOfChangeInItsFolderAlone)
{
    constexpr DWORD CHANGES =
        FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE;
    device.write_bytes("Temp/old", "1");
    device.write_bytes("Temp/inner/file", "1");
    // With a change to make while an earlier watch on the folder lies idle, before the next is asked for.
    const auto signalled_by = [&](const std::function<void()>& change,
                                  const std::function<void()>& while_idle = {}) {
        if (while_idle) {
            // Opens a watch and closes it at once, so that whatever the platform keeps of it for
            // later use is there when the change happens.
            EXPECT_TRUE(FindCloseChangeNotification(FindFirstChangeNotification(u"\\Temp", FALSE, CHANGES)));
            while_idle();
        }
        const HANDLE watch = FindFirstChangeNotification(u"\\TEMP", FALSE, CHANGES);
        EXPECT_NE(watch, INVALID_HANDLE_VALUE);
        // A fresh watch must be quiet, even if the folder changed just before it was asked for.
        EXPECT_EQ(WaitForSingleObject(watch, 0), WAIT_TIMEOUT);
        change();
        const bool signalled = WaitForSingleObject(watch, 0) == WAIT_OBJECT_0;
        EXPECT_EQ(WaitForSingleObject(watch, 0), signalled ? WAIT_OBJECT_0 : WAIT_TIMEOUT) << "it stays so";
        EXPECT_TRUE(FindCloseChangeNotification(watch));
        return signalled;
    };
    const auto add_file = [&] { device.write_bytes("Temp/new", ""); };
    // More events than the host keeps for a watch that nobody reads, each unlike the one before it.
    const auto flood = [](const std::filesystem::path& folder) {
        // Stays 0 if the limit can't be read, and the loop then makes a single round.
        int most_events = 0;
        std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> most_events;
        std::ofstream first(folder / "first");
        std::ofstream second(folder / "second");
        // Two writes a round for most_events / 2 + 1 rounds exceed the limit: 16384 gives 8193
        // rounds and 16386 writes. Taking turns between the files keeps the host from merging
        // equal neighbours, and each flush makes a write of its own.
        for (int count = 0; count <= most_events / 2; ++count) {
            first.put('x').flush();
            second.put('x').flush();
        }
    };
    const auto overflow = [&] { flood(device.folder() / "Temp"); };
    EXPECT_TRUE(signalled_by(add_file));
    EXPECT_TRUE(signalled_by([&] { write(u"\\Temp\\old", "2", OPEN_EXISTING); }));
    // Needs the file "new" from the first check, and leaves only "old" for the deletion that
    // follows.
    EXPECT_TRUE(signalled_by([&] { MoveFileEx(u"\\Temp\\new", u"\\Temp\\old", MOVEFILE_REPLACE_EXISTING); }));
    EXPECT_TRUE(signalled_by([&] { DeleteFile(u"\\Temp\\old"); }));
    // Changes too many to be listed still count as a change.
    EXPECT_TRUE(signalled_by(overflow));
    // Neither a change one folder further down nor mere reading may signal the watch.
    EXPECT_FALSE(signalled_by([&] { device.write_bytes("Temp/inner/file", "2"); }));
    EXPECT_FALSE(signalled_by([&] { device.read_bytes("Temp/inner/file"); }));
    // What overflowed during the idle time must neither signal the next watch nor keep it from
    // noticing the new file.
    EXPECT_TRUE(signalled_by(add_file, overflow));
    // The name now belongs to a different folder, so a watch kept from before would miss the file
    // added next.
    EXPECT_TRUE(signalled_by(add_file, [&] {
        std::filesystem::remove_all(device.folder() / "Temp");
        std::filesystem::create_directories(device.folder() / "Temp/inner");
    }));
    // The watch follows the folder, not its name, which a parent that moves or a link that is pointed
    // elsewhere gives to another.
    EXPECT_TRUE(signalled_by([&] { device.replace(); }));
    EXPECT_TRUE(signalled_by(add_file, [&] { device.replace(); }));
    const std::filesystem::path temp = device.folder() / "Temp";
    std::filesystem::rename(temp, temp.string() + "-first");
    std::filesystem::create_symlink(temp.string() + "-first", temp);
    // Temp is a link by now. While no watch is open it is pointed from the first folder to a copy,
    // and the file added next lands in the copy.
    EXPECT_TRUE(signalled_by(add_file, [&] {
        std::filesystem::copy(
            temp.string() + "-first", temp.string() + "-second", std::filesystem::copy_options::recursive);
        std::filesystem::remove(temp);
        std::filesystem::create_symlink(temp.string() + "-second", temp);
    }));

    // Taken back, the signal comes again with the next change. A folder that goes ends the watch, and so does
    // a flood of changes that the host lost count of.
    const HANDLE watch = FindFirstChangeNotification(u"\\Temp\\inner", FALSE, FILE_NOTIFY_CHANGE_FILE_NAME);
    device.write_bytes("Temp/inner/a", "");
    EXPECT_EQ(WaitForSingleObject(watch, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(FindNextChangeNotification(watch));
    EXPECT_EQ(WaitForSingleObject(watch, 0), WAIT_TIMEOUT);
    device.write_bytes("Temp/inner/b", "");
    EXPECT_EQ(WaitForSingleObject(watch, 0), WAIT_OBJECT_0);
    std::filesystem::remove_all(device.folder() / "Temp/inner");
    // The handle remains valid for closing although its folder is gone.
    EXPECT_FALSE(FindNextChangeNotification(watch));
    EXPECT_TRUE(FindCloseChangeNotification(watch));
    // Uses a folder that no earlier step has watched. Where a flood merely signalled the watch
    // above, asking for the next change after one has to fail.
    const HANDLE flooded = FindFirstChangeNotification(u"\\Windows", FALSE, CHANGES);
    flood(device.folder() / "Windows");
    EXPECT_FALSE(FindNextChangeNotification(flooded));
    EXPECT_TRUE(FindCloseChangeNotification(flooded));

    EXPECT_EQ(
        FindFirstChangeNotification(u"\\Missing", FALSE, FILE_NOTIFY_CHANGE_FILE_NAME), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // Watching a whole tree is refused, and so is a watch for no kind of change at all.
    EXPECT_EQ(
        FindFirstChangeNotification(u"\\Temp", TRUE, FILE_NOTIFY_CHANGE_FILE_NAME), INVALID_HANDLE_VALUE);
    EXPECT_EQ(FindFirstChangeNotification(u"\\Temp", FALSE, 0), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(FindCloseChangeNotification(nullptr));
    // Also where the host allows the folder's own watch but not those on the folders above, without which a
    // replaced parent would pass unseen.
    for (bool (*const refuse)() : { refuse_change_notifications, +[] { return refuse_added_watches(); } }) {
        // Refusing watches is confined to a child process, so this one can go on using them. The
        // child reports through its exit code, and _exit() keeps it from running the parent's
        // clean-up. Nothing has watched Program Files before, so no earlier watch can serve the
        // request.
        ForkedProcess at_the_limit([=] {
            const bool is_refused = refuse()
                && FindFirstChangeNotification(u"\\Program Files", FALSE, CHANGES) == INVALID_HANDLE_VALUE;
            _exit(is_refused && GetLastError() == ERROR_NO_SYSTEM_RESOURCES ? 0 : 1);
        });
        EXPECT_EQ(at_the_limit.wait(), 0) << "a watch where the host allows no more";
    }
}

TEST_F(Files, ReadsAndSeeks)
{
    device.write_bytes("Temp/digits", "0123456789");
    const HANDLE file = open(u"\\Temp\\digits", GENERIC_READ, OPEN_EXISTING);
    EXPECT_EQ(GetFileSize(file, nullptr), 10u);
    EXPECT_EQ(SetFilePointer(file, 8, nullptr, FILE_BEGIN), 8u);
    EXPECT_EQ(SetFilePointer(file, -2, nullptr, FILE_CURRENT), 6u);
    // Would lead to 6 - 7 = -1. It must fail and leave the position at 6, as the read below shows
    // by returning only the last four of the eight bytes asked for.
    EXPECT_EQ(SetFilePointer(file, -7, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);

    char buffer[8] = {};
    DWORD count = 0;
    EXPECT_TRUE(ReadFile(file, buffer, sizeof(buffer), &count, nullptr));
    EXPECT_EQ(std::string_view(buffer, count), "6789");
    // The file was opened for reading only.
    EXPECT_FALSE(WriteFile(file, buffer, 1, &count, nullptr));

    EXPECT_TRUE(CloseHandle(file));
    // A closed handle must be recognised as such, both here and in the read that follows.
    EXPECT_FALSE(CloseHandle(file));
    EXPECT_FALSE(ReadFile(file, buffer, 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(Files, AFullDiskFailsTheWrite)
{
    // Linux fails every write to /dev/full for want of space, which spares the test from filling a
    // disk.
    std::filesystem::create_symlink("/dev/full", device.folder() / "Temp/full");
    EXPECT_FALSE(write(u"\\Temp\\full", "x"));
    // write() has closed the file since, so a successful close must leave the last error as it
    // was.
    EXPECT_EQ(GetLastError(), ERROR_WRITE_FAULT);
}

TEST_F(Files, RewritesReplacesAndDeletes)
{
    device.write_bytes("Temp/Target.txt", "old");
    device.write_bytes("Temp/draft", "a longer text");
    // Shorter than the old text, so that any of it left behind would show when the content is
    // compared.
    ASSERT_TRUE(write(u"\\Temp\\draft", "new"));

    // Refused because the target exists, if case is ignored. The draft must survive, as the next
    // line moves it.
    EXPECT_FALSE(MoveFileEx(u"\\Temp\\draft", u"\\Temp\\target.TXT", 0));
    EXPECT_TRUE(MoveFileEx(u"\\Temp\\draft", u"\\Temp\\target.TXT", MOVEFILE_REPLACE_EXISTING));
    // The replaced file keeps the spelling it had and does not take on "target.TXT".
    EXPECT_THAT(find(u"\\Temp\\*"), ElementsAre("Target.txt"));
    EXPECT_EQ(device.read_bytes("Temp/Target.txt"), "new");

    EXPECT_TRUE(DeleteFile(u"\\temp\\target.txt"));
    EXPECT_FALSE(DeleteFile(u"\\temp\\target.txt"));
}

TEST_F(Files, SearchesWithWildcardsInAlphabeticalOrder)
{
    // Created out of order and in mixed case, so a sorted listing can't come about by the order of
    // creation.
    for (const char* name : { "c.lng.old", "B.LNG", "plain", "sub/file", "a.b.lng" })
        device.write_bytes(std::filesystem::path("Temp") / name, "");

    // Case counts neither for matching nor for sorting, and the pattern has to cover the whole
    // name, which leaves out "c.lng.old".
    EXPECT_THAT(find(u"\\temp\\*.lng"), ElementsAre("a.b.lng", "B.LNG"));
    // Each question mark stands for one character, so "a.b.lng" doesn't match.
    EXPECT_THAT(find(u"\\Temp\\?.l?g"), ElementsAre("B.LNG"));
    // As on Windows, this also finds names without a dot, such as "plain" and the folder.
    EXPECT_THAT(find(u"\\Temp\\*.*"), ElementsAre("a.b.lng", "B.LNG", "c.lng.old", "plain", "sub/"));
    // Without a wildcard the folder itself is found, not its content, and is listed as spelt on
    // the device.
    EXPECT_THAT(find(u"TEMP"), ElementsAre("Temp/"));
    EXPECT_THAT(find(u"\\Temp\\plai"), IsEmpty());
    EXPECT_THAT(find(u"\\Missing\\*"), IsEmpty());
}

TEST(SpecialFolders, AreFoundThroughAnItemList)
{
    ITEMIDLIST* list = nullptr;
    WCHAR path[MAX_PATH] = {};
    ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_PROGRAM_FILES, &list), S_OK);
    EXPECT_TRUE(SHGetPathFromIDList(list, path));
    EXPECT_EQ(platform::to_utf8(path), "\\Program Files");
    // The list belongs to the caller, who has to free it once the path has been read from it.
    CoTaskMemFree(list);

    EXPECT_TRUE(FAILED(SHGetSpecialFolderLocation(nullptr, -1, &list)));
    EXPECT_FALSE(SHGetPathFromIDList(list, path));
}

}
}

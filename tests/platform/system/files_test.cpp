#include "platform/errors.h"
#include "platform/files.h"
#include "platform/special_folders.h"
#include "platform/utf8.h"
#include "support/test_device.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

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
        EXPECT_EQ(device.read_bytes("Temp/Ёлка.txt"), expected += 'x') << platform::to_utf8(path);
    }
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

TEST_F(Files, TellTheSizeAndTheTimeOfTheLastWrite)
{
    // 2001-01-01, 500 ns past midnight: 12,622,780,800 seconds after 1601 began.
    constexpr std::uint64_t WRITTEN = 126'227'808'000'000'005;
    device.write_bytes("Temp/Ёлка.txt", "12345");
    const timespec times[2] = { { 0, UTIME_OMIT }, { 978'307'200, 500 } };
    ASSERT_EQ(utimensat(AT_FDCWD, (device.folder() / "Temp/Ёлка.txt").c_str(), times, 0), 0);

    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(GetFileAttributesEx(u"\\TEMP\\ёлка.TXT", GetFileExInfoStandard, &data));
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(data.nFileSizeLow, 5U);
    EXPECT_EQ(data.nFileSizeHigh, 0U);
    EXPECT_EQ(
        std::uint64_t { data.ftLastWriteTime.dwHighDateTime } << 32 | data.ftLastWriteTime.dwLowDateTime,
        WRITTEN);

    ASSERT_TRUE(GetFileAttributesEx(u"\\Temp", GetFileExInfoStandard, &data));
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_FALSE(GetFileAttributesEx(u"\\Temp\\missing", GetFileExInfoStandard, &data));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(GetFileAttributesEx(u"\\Temp", GetFileExInfoStandard, nullptr));
}

TEST(FileTimes, TheClockIsThatOfTheFiles)
{
    constexpr std::uint64_t UNIX_EPOCH_STEPS = 116'444'736'000'000'000;
    constexpr std::uint64_t STEPS_A_SECOND = 10'000'000;
    const auto seconds_now = static_cast<std::uint64_t>(std::time(nullptr));
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const std::uint64_t steps = std::uint64_t { now.dwHighDateTime } << 32 | now.dwLowDateTime;
    EXPECT_GE(steps, UNIX_EPOCH_STEPS + seconds_now * STEPS_A_SECOND);
    EXPECT_LT(steps, UNIX_EPOCH_STEPS + (seconds_now + 2) * STEPS_A_SECOND);
}

TEST_F(Files, ReadsAndSeeks)
{
    device.write_bytes("Temp/digits", "0123456789");
    const HANDLE file = open(u"\\Temp\\digits", GENERIC_READ, OPEN_EXISTING);
    EXPECT_EQ(GetFileSize(file, nullptr), 10u);
    EXPECT_EQ(SetFilePointer(file, 8, nullptr, FILE_BEGIN), 8u);
    EXPECT_EQ(SetFilePointer(file, -2, nullptr, FILE_CURRENT), 6u);
    EXPECT_EQ(SetFilePointer(file, -7, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);

    char buffer[8] = {};
    DWORD count = 0;
    EXPECT_TRUE(ReadFile(file, buffer, sizeof(buffer), &count, nullptr));
    EXPECT_EQ(std::string_view(buffer, count), "6789");
    EXPECT_FALSE(WriteFile(file, buffer, 1, &count, nullptr));

    EXPECT_TRUE(CloseHandle(file));
    EXPECT_FALSE(CloseHandle(file));
    EXPECT_FALSE(ReadFile(file, buffer, 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(Files, AFullDiskFailsTheWrite)
{
    std::filesystem::create_symlink("/dev/full", device.folder() / "Temp/full");
    EXPECT_FALSE(write(u"\\Temp\\full", "x"));
    EXPECT_EQ(GetLastError(), ERROR_WRITE_FAULT);
}

TEST_F(Files, RewritesReplacesAndDeletes)
{
    device.write_bytes("Temp/Target.txt", "old");
    device.write_bytes("Temp/draft", "a longer text");
    ASSERT_TRUE(write(u"\\Temp\\draft", "new"));

    EXPECT_FALSE(MoveFileEx(u"\\Temp\\draft", u"\\Temp\\target.TXT", 0));
    EXPECT_TRUE(MoveFileEx(u"\\Temp\\draft", u"\\Temp\\target.TXT", MOVEFILE_REPLACE_EXISTING));
    EXPECT_THAT(find(u"\\Temp\\*"), ElementsAre("Target.txt"));
    EXPECT_EQ(device.read_bytes("Temp/Target.txt"), "new");

    EXPECT_TRUE(DeleteFile(u"\\temp\\target.txt"));
    EXPECT_FALSE(DeleteFile(u"\\temp\\target.txt"));
}

TEST_F(Files, SearchesWithWildcardsInAlphabeticalOrder)
{
    for (const char* name : { "c.lng.old", "B.LNG", "plain", "sub/file", "a.b.lng" })
        device.write_bytes(std::filesystem::path("Temp") / name, "");

    EXPECT_THAT(find(u"\\temp\\*.lng"), ElementsAre("a.b.lng", "B.LNG"));
    EXPECT_THAT(find(u"\\Temp\\?.l?g"), ElementsAre("B.LNG"));
    EXPECT_THAT(find(u"\\Temp\\*.*"), ElementsAre("a.b.lng", "B.LNG", "c.lng.old", "plain", "sub/"));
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
    CoTaskMemFree(list);

    EXPECT_TRUE(FAILED(SHGetSpecialFolderLocation(nullptr, -1, &list)));
    EXPECT_FALSE(SHGetPathFromIDList(list, path));
}

}
}

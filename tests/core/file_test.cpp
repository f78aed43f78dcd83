#include "core/buffer.h"
#include "core/key_value_file.h"
#include "core/text_file.h"
#include "core/text_file_stream.h"
#include "core/watched_key_value_file.h"
#include "support/test_device.h"

#include <gmock/gmock.h>

#include <csignal>
#include <sys/resource.h>

namespace tarvesk {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::Pair;

struct Files : testing::Test {
    std::u16string read_back(std::string_view bytes) const
    {
        device.write_bytes("Temp/a", bytes);
        File file(u"/Temp/a", FileMode::Read);
        return read_text_file(file, INT32_MAX);
    }

    test::TestDevice device;
};

TEST_F(Files, PositionFollowsReadsWritesAndMoves)
{
    device.write_bytes("Temp/a", "012345");
    File file(u"/Temp/a", FileMode::ReadWrite);
    char bytes[8] = {};
    EXPECT_EQ(file.skip(4), 4);
    EXPECT_EQ(file.read(bytes, 8), 2);
    EXPECT_STREQ(bytes, "45");
    EXPECT_EQ(file.skip(-7), 0);
    EXPECT_EQ(file.skip(-5), -5);
    EXPECT_EQ(file.write("x", 1), 1);
    EXPECT_EQ(file.tell(), 2);
    EXPECT_TRUE(file.seek(9));
    EXPECT_FALSE(file.seek(-1));
    EXPECT_EQ(file.size(), 6);
    EXPECT_EQ(device.read_bytes("Temp/a"), "0x2345");
}

TEST_F(Files, AFileThatDidNotOpenAnswersZero)
{
    File file(u"/Temp/missing", FileMode::Read);
    EXPECT_FALSE(file.is_open());
    EXPECT_EQ(file.size(), 0);
    EXPECT_FALSE(file.seek(0));
    EXPECT_EQ(read_text_file(file, INT32_MAX), u"");
    EXPECT_FALSE(device.exists("Temp/missing"));
}

TEST_F(Files, TextIsWrittenWithOneByteOrderMark)
{
    const auto write = [](FileMode mode, const char16_t* text) {
        TextFileStream stream(u"/Temp/a", mode);
        stream << text;
    };
    write(FileMode::Append, u"A");
    write(FileMode::Append, u"Я");
    EXPECT_EQ(device.read_bytes("Temp/a"), "\xFF\xFE\x41\0\x2F\x04"s);
    write(FileMode::Rewrite, u"B");
    EXPECT_EQ(device.read_bytes("Temp/a"), "\xFF\xFE\x42\0"s);
}

TEST_F(Files, TextIsWideOnlyAfterTheMarkAndAtAnEvenLength)
{
    EXPECT_EQ(read_back("\xFF\xFE\x2F\x04"), u"Я");
    EXPECT_EQ(read_back("\xFF\xFEx"), u"\xFFFF\xFFFEx");
    EXPECT_EQ(read_back("\xEF\xBB\xBFx"), u"\xFFEF\xFFBB\xFFBFx");
    EXPECT_EQ(read_back("x"), u"x");
    EXPECT_EQ(read_back(""), u"");
}

TEST_F(Files, AReaderOfTheOldTextIsNotDisturbedByItsReplacement)
{
    device.write_text("Temp/a", u"old");
    File reader(u"/Temp/a", FileMode::Read);
    EXPECT_TRUE(replace_text_file(u"/temp/A", u"the new"));
    EXPECT_EQ(read_text_file(reader, INT32_MAX), u"old");
    EXPECT_EQ(device.read_text("Temp/a"), u"the new");
}

TEST_F(Files, AFailedReplacementLeavesTheOldTextAndNoDraft)
{
    device.write_text("Temp/a", u"old");
    const auto replace_on_full_disk = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit ten_bytes = { 10, 10 };
        setrlimit(RLIMIT_FSIZE, &ten_bytes);
        std::_Exit(replace_text_file(u"/Temp/a", u"more than ten bytes"));
    };
    EXPECT_EXIT(replace_on_full_disk(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(device.read_text("Temp/a"), u"old");
    EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(device.folder() / "Temp")), 1);
}

TEST_F(Files, KeyValueSyntax)
{
    device.write_text("Temp/a", u"a=1\r\n  b \t2  \n\nc = 3\rd\n=lost\n[e]  \nf old\nf x=y\ng= 4\nh last");
    EXPECT_THAT(KeyValueFile(u"/Temp/a").entries(),
        ElementsAre(Pair(u"[e]", u""), Pair(u"a", u"1"), Pair(u"b", u"2  "), Pair(u"c", u"= 3"),
            Pair(u"d", u""), Pair(u"f", u"x=y"), Pair(u"g", u" 4"), Pair(u"h", u"last")));
}

TEST_F(Files, LoadReplacesTheDictionaryOnlyWhenTheFileOpens)
{
    device.write_bytes("Temp/a", "one 1");
    device.write_bytes("Temp/b", "two 2");
    KeyValueFile file(u"/Temp/a");
    EXPECT_FALSE(file.load(u"/Temp/missing"));
    EXPECT_EQ(file.translate(u"one"), u"1");
    EXPECT_EQ(file.path(), u"/Temp/a");

    EXPECT_TRUE(file.load(u"/Temp/b"));
    EXPECT_EQ(file.translate(u"one"), u"one");
    EXPECT_EQ(file.path(), u"/Temp/b");
    int number = 0;
    EXPECT_TRUE(get_value(file, u"two", number));
    EXPECT_FALSE(get_value(file, u"Two", number));
    EXPECT_EQ(number, 2);
}

// A change in the file's folder is seen at the next question, and without one the file is not read again.
TEST_F(Files, AWatchedFileIsReadAgainOnlyAfterAChange)
{
    WatchedKeyValueFile watched;
    const auto value = [&](std::u16string_view path) { return watched.read(path).get(u"a", u"none"); };
    EXPECT_EQ(value(u"/Temp/map"), u"none");
    device.write_bytes("Temp/map", "a 1");
    EXPECT_EQ(value(u"/Temp/map"), u"1");
    device.write_bytes("Temp/map", "a 2");
    EXPECT_EQ(value(u"/Temp/map"), u"2");

    // Written under a second name in another folder, the file changes without a sign in its own.
    std::filesystem::create_hard_link(device.folder() / "Temp/map", device.folder() / "Windows/map");
    device.write_bytes("Windows/map", "a 3");
    EXPECT_EQ(value(u"/Temp/map"), u"2");
    std::filesystem::last_write_time(
        device.folder() / "Temp/map", std::filesystem::file_time_type::clock::now());
    EXPECT_EQ(value(u"/Temp/map"), u"3");
    std::filesystem::remove(device.folder() / "Temp/map");
    EXPECT_EQ(value(u"/Temp/map"), u"none");

    EXPECT_EQ(value(u"/Windows/map"), u"3");
    EXPECT_EQ(value(u"/Temp/later/map"), u"none");
    device.write_bytes("Temp/later/map", "a 4");
    EXPECT_EQ(value(u"/Temp/later/map"), u"4");
}

std::string contents(const Buffer& buffer)
{
    return { buffer.bytes().begin(), buffer.bytes().end() };
}

TEST(Buffer, WritingLeavesOtherHandlesAlone)
{
    const Buffer whole(6, "abcdef");
    Buffer part = Buffer::slice(whole, 2, 3);
    EXPECT_EQ(part.bytes().data(), whole.bytes().data() + 2);
    part.data()[0] = 'X';
    EXPECT_EQ(contents(part), "Xde");
    EXPECT_EQ(contents(whole), "abcdef");
}

TEST(Buffer, SlicesAndCopiesStayInside)
{
    Buffer buffer = Buffer::slice(Buffer(6, "abcdef"), 1, 4);
    EXPECT_EQ(contents(Buffer::slice(buffer, 2, INT32_MAX)), "de");
    EXPECT_EQ(contents(Buffer::slice(buffer, -1, 3)), "bc");
    EXPECT_EQ(contents(Buffer::slice(buffer, 9, 1)), "");
    EXPECT_EQ(contents(Buffer::slice(buffer, 1, -1)), "");

    EXPECT_EQ(buffer.copy_from(-1, buffer), 0);
    EXPECT_EQ(buffer.copy_from(5, buffer), 0);
    EXPECT_EQ(buffer.copy_from(1, buffer), 3);
    EXPECT_EQ(contents(buffer), "bbcd");
}

}
}

/*
 * Checks files, text files, key-value files and shared buffers against real files in the folder of
 * a test device. Most tests put raw bytes there, go through the class under test and compare the
 * bytes or the text that come out. The tests of watched files share one long sequence of changes,
 * which is repeated under various limits of the host. Those limits are set in child processes,
 * which answer by their exit codes, so that they end with the child.
 */
#include "core/buffer.h"
#include "core/key_value_file.h"
#include "core/text_file.h"
#include "core/text_file_stream.h"
#include "core/watched_key_value_file.h"
#include "support/no_change_notifications.h"
#include "support/test_device.h"

#include <gmock/gmock.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace tarvesk {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

struct Files : testing::Test {
    // The bytes are written as given, without a mark being added, so the caller decides how the
    // reader has to take them.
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
    // Only two of the eight bytes asked for are left, and the zeros already in the array end the
    // string.
    EXPECT_EQ(file.read(bytes, 8), 2);
    EXPECT_STREQ(bytes, "45");
    // Seven back from position 6 would lie before the start, so nothing moves and the answer is 0.
    // Five back leads to position 1, where the write then replaces the '1' and leaves the position
    // at 2.
    EXPECT_EQ(file.skip(-7), 0);
    EXPECT_EQ(file.skip(-5), -5);
    EXPECT_EQ(file.write("x", 1), 1);
    EXPECT_EQ(file.tell(), 2);
    // A position behind the end is allowed, and the file does not grow by it: the size stays 6.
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
    // The stream is closed when the function returns, so each call opens the file anew. The second
    // append therefore meets a file that already has its mark and must not add another.
    const auto write = [](FileMode mode, const char16_t* text) {
        TextFileStream stream(u"/Temp/a", mode);
        stream << text;
    };
    write(FileMode::Append, u"A");
    write(FileMode::Append, u"Я");
    // The s suffix keeps the zero bytes in the string. The letter Я is U+042F, stored with its low
    // byte first as 2F 04.
    EXPECT_EQ(device.read_bytes("Temp/a"), "\xFF\xFE\x41\0\x2F\x04"s);
    write(FileMode::Rewrite, u"B");
    EXPECT_EQ(device.read_bytes("Temp/a"), "\xFF\xFE\x42\0"s);
}

TEST_F(Files, TextIsWideOnlyAfterTheMarkAndAtAnEvenLength)
{
    EXPECT_EQ(read_back("\xFF\xFE\x2F\x04"), u"Я");
    // Three bytes cannot be whole 16-bit units, so each byte becomes a character of its own. Bytes
    // from 0x80 up are extended with their sign: 0xFF turns into 0xFFFF.
    EXPECT_EQ(read_back("\xFF\xFEx"), u"\xFFFF\xFFFEx");
    // The mark of UTF-8 has no special meaning here and comes through as three characters.
    EXPECT_EQ(read_back("\xEF\xBB\xBFx"), u"\xFFEF\xFFBB\xFFBFx");
    EXPECT_EQ(read_back("x"), u"x");
    EXPECT_EQ(read_back(""), u"");
}

TEST_F(Files, AReaderOfTheOldTextIsNotDisturbedByItsReplacement)
{
    device.write_text("Temp/a", u"old");
    File reader(u"/Temp/a", FileMode::Read);
    // The path in other letter case must find the existing file and not make a second one. The
    // reader that is already open goes on seeing the old contents, which would not hold if the
    // file were overwritten in place.
    EXPECT_TRUE(replace_text_file(u"/temp/A", u"the new"));
    EXPECT_EQ(read_text_file(reader, INT32_MAX), u"old");
    EXPECT_EQ(device.read_text("Temp/a"), u"the new");
}

TEST_F(Files, AFailedReplacementLeavesTheOldTextAndNoDraft)
{
    device.write_text("Temp/a", u"old");
    const auto replace_on_full_disk = [] {
        // Writing past the size limit raises this signal, which by default ends the process. When
        // it is ignored, the write fails with an error that the replacement can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit ten_bytes = { 10, 10 };
        setrlimit(RLIMIT_FSIZE, &ten_bytes);
        // The exit code is the result itself, so the 0 expected below means that the replacement
        // answered false. The text needs 38 bytes even without a mark, and the limit is 10.
        std::_Exit(replace_text_file(u"/Temp/a", u"more than ten bytes"));
    };
    EXPECT_EXIT(replace_on_full_disk(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(device.read_text("Temp/a"), u"old");
    // The single entry is the old file; a draft left behind would make it two.
    EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(device.folder() / "Temp")), 1);
}

TEST_F(Files, KeyValueSyntax)
{
    // A key ends at the first white space or equals sign. After white space, all further white
    // space is skipped and an equals sign belongs to the value, so "c = 3" gives "= 3". After an
    // equals sign the rest is kept as it is, so "g= 4" gives " 4". White space at the end of a
    // value stays, a lone carriage return ends a line, a line without a key is dropped, and the
    // later of two equal keys wins.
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
    // A key that is not in the dictionary is translated to itself, which shows that the old
    // entries are gone.
    EXPECT_EQ(file.translate(u"one"), u"one");
    EXPECT_EQ(file.path(), u"/Temp/b");
    int number = 0;
    EXPECT_TRUE(get_value(file, u"two", number));
    // Keys are compared with their letter case, and a failed look-up leaves the number at 2.
    EXPECT_FALSE(get_value(file, u"Two", number));
    EXPECT_EQ(number, 2);
}

// Makes each change that a file can go through between two questions, one after another, and answers those
// whose new value the second question did not show.
std::vector<std::string> unseen_changes(test::TestDevice& device)
{
    namespace fs = std::filesystem;
    const fs::path map = device.folder() / "Temp/keys/map";
    const fs::path elsewhere = device.folder() / "Windows";
    // One object is asked throughout, so whatever it remembers from one change is carried into the
    // next. The changes build on each other and cannot be reordered.
    WatchedKeyValueFile watched;
    const auto value = [&](std::u16string_view path = u"/Temp/keys/map") {
        return watched.read(path).get(u"a", u"none");
    };
    // The target is written before the link is turned to it. The old entry has to go first,
    // because a symbolic link cannot be made over an existing name.
    const auto link_to = [&](const char* target, std::string_view bytes) {
        device.write_bytes(fs::path("Windows") / target, bytes);
        fs::remove(map);
        fs::create_symlink(elsewhere / target, map);
    };
    const struct {
        const char* name;
        std::function<void()> change;
        std::u16string_view value;
    } changes[] = {
        { "made", [&] { device.write_bytes("Temp/keys/map", "a 1"); }, u"1" },
        { "written in place", [&] { device.write_bytes("Temp/keys/map", "a 2"); }, u"2" },
        { "replaced by a rename",
            [&] {
                // The rename puts another file under the same name; the old file itself is never
                // written.
                device.write_bytes("Temp/keys/draft", "a 3");
                fs::rename(device.folder() / "Temp/keys/draft", map);
            },
            u"3" },
        { "written through a hard link from another folder",
            [&] {
                fs::create_hard_link(map, elsewhere / "map");
                // The write goes through the name in the other folder, so no entry in the file's
                // own folder changes.
                device.write_bytes("Windows/map", "a 4");
            },
            u"4" },
        { "written twice within a tick of the clock",
            [&] {
                device.write_bytes("Windows/map", "a 4");
                const fs::file_time_type written = fs::last_write_time(map);
                // This question makes the object take in the first of the two writes. The second
                // has the same length and gets the same time back, so size and modification time
                // alone cannot tell them apart.
                value();
                device.write_bytes("Windows/map", "a 5");
                fs::last_write_time(elsewhere / "map", written);
            },
            u"5" },
        { "written after its folder's parent was replaced and another file was asked for",
            [&] {
                device.replace("Temp");
                // Asking for another path and then for the first again makes the object turn away
                // and come back after the folder was replaced, and before the write that it must
                // notice.
                value(u"/Windows/other");
                value();
                device.write_bytes("Temp/keys/map", "a 6");
            },
            u"6" },
        { "written after its folder was removed and made anew",
            [&] {
                // The folder goes together with its file, so anything tied to the old folder says
                // nothing about the new one of the same name.
                fs::remove_all(map.parent_path());
                device.write_bytes("Temp/keys/map", "a 7");
            },
            u"7" },
        { "made a link to a file in another folder", [&] { link_to("target", "a 8"); }, u"8" },
        { "edited at the target of its link", [&] { device.write_bytes("Windows/target", "a 9"); }, u"9" },
        { "replaced at the target of its link by a file of the same size and time",
            [&] {
                device.write_bytes("Windows/draft", "a x");
                // The time is read through the link, so the draft gets the time of the present
                // target. Both texts are three bytes long, and what differs is which file stands
                // at the name.
                fs::last_write_time(elsewhere / "draft", fs::last_write_time(map));
                fs::rename(elsewhere / "draft", elsewhere / "target");
            },
            u"x" },
        { "overwritten at the target of its link with the size and time that it had",
            [&] {
                const fs::file_time_type written = fs::last_write_time(map);
                device.write_bytes("Windows/target", "a y");
                // Here the target stays the same file, and its size and modification time are as
                // before; only its contents have changed.
                fs::last_write_time(elsewhere / "target", written);
            },
            u"y" },
        { "led elsewhere by its link", [&] { link_to("other", "a 10"); }, u"10" },
        { "left without the target of its link", [&] { fs::remove(elsewhere / "other"); }, u"none" },
        { "given the target of its link again", [&] { device.write_bytes("Windows/other", "a 11"); }, u"11" },
        { "deleted", [&] { fs::remove(map); }, u"none" },
        { "made with its name in other letter case", [&] { device.write_bytes("Temp/keys/MAP", "a 12"); },
            u"12" },
        { "made as spelled beside the one in other letter case",
            [&] { device.write_bytes("Temp/keys/map", "a 13"); }, u"13" },
        { "left with the one in other letter case", [&] { fs::remove(map); }, u"12" },
        { "deleted in other letter case", [&] { fs::remove(device.folder() / "Temp/keys/MAP"); }, u"none" },
        { "made where a link on the way to its folder was turned",
            [&] {
                const fs::path keys = map.parent_path();
                fs::rename(keys, keys.string() + "-first");
                fs::create_symlink(keys.string() + "-first", keys);
                // The object has to ask through the first link, so that the later turn of the link
                // changes a path it already knows. The file then appears in a folder that was not
                // on that path before.
                value();
                device.write_bytes("Temp/keys-second/Map", "a 14");
                fs::remove(keys);
                fs::create_symlink(keys.string() + "-second", keys);
            },
            u"14" },
    };
    std::vector<std::string> unseen;
    for (const auto& [name, change, expected] : changes) {
        // Written long enough ago that its time and size can vouch for it.
        std::error_code missing;
        // The error code takes the place of an exception in the steps that begin without a file,
        // such as the first one.
        fs::last_write_time(map, fs::file_time_type::clock::now() - std::chrono::seconds(10), missing);
        // The answer to this question is what the object may remember. Without it, the next
        // question could read the file for the first time and would show nothing about noticing a
        // change.
        value();
        change();
        if (value() != expected)
            unseen.push_back(name);
    }
    return unseen;
}

// Ends the process, with success only when every change was seen; the others are said on standard error.
[[noreturn]] void exit_with_unseen_changes(test::TestDevice& device)
{
    const std::vector<std::string> unseen = unseen_changes(device);
    for (const std::string& name : unseen)
        std::fprintf(stderr, "unseen: %s\n", name.c_str());
    // This leaves without running destructors or exit handlers, which belong to the parent process
    // that this one was forked from.
    std::_Exit(unseen.empty() ? EXIT_SUCCESS : EXIT_FAILURE);
}

TEST_F(Files, AWatchedFileSeesEveryChangeToIt)
{
    EXPECT_THAT(unseen_changes(device), IsEmpty());
}

// The file is then read for every question, and the log says why once, also when it was off at first: at
// the host's limit, and where a folder above may not be watched, one that this user may not read say.
TEST_F(Files, AWatchedFileSeesEveryChangeToItWhereNoChangeNotificationCanBeSet)
{
    const struct {
        const char* refusal;
        std::function<bool()> refuse;
        std::string_view reason;
    } refusals[] = {
        { "at the limit", test::refuse_change_notifications,
            "the system allows no more change notifications" },
        { "for a folder above", [] { return test::refuse_added_watches(EACCES); },
            "the system does not let their folder be watched" },
    };
    for (const auto& [refusal, refuse, reason] : refusals) {
        // Each refusal gets a device of its own, so the log checked below holds nothing from the
        // row before.
        test::TestDevice refused;
        const auto without_change_notifications = [&, &refuse = refuse] {
            // The refusal is set inside the child process and ends with it, so the next row starts
            // without it.
            if (!refuse())
                std::_Exit(EXIT_FAILURE);
            // This object meets the refusal while the log is still off. The reason must
            // nevertheless appear when the log is on and other objects ask.
            WatchedKeyValueFile().read(u"/Temp/map");
            refused.switch_log(true);
            exit_with_unseen_changes(refused);
        };
        EXPECT_EXIT(without_change_notifications(), testing::ExitedWithCode(EXIT_SUCCESS), "") << refusal;
        const std::string log = refused.log();
        EXPECT_NE(log.find(reason), std::string::npos) << refusal << ": " << log;
        // The first and the last place are the same when the message occurs once. They would also
        // agree if it were absent, but the check of the reason above rules out an empty log.
        EXPECT_EQ(log.find("Key maps are"), log.rfind("Key maps are")) << refusal << ": " << log;
    }
}

// Some container filters refuse statx, and the older calls must then tell the versions apart.
TEST_F(Files, AWatchedFileSeesEveryChangeToItWhereTheHostRefusesStatx)
{
    const auto without_statx = [&] {
        if (!test::refuse_statx())
            std::_Exit(EXIT_FAILURE);
        exit_with_unseen_changes(device);
    };
    EXPECT_EXIT(without_statx(), testing::ExitedWithCode(EXIT_SUCCESS), "");
}

// While its folder stays as it was, a watched file that the folder lacks or spells in other letter case is
// not searched for again.
TEST_F(Files, AWatchedFileIsSearchedForOnlyAfterItsFolderChanged)
{
    namespace fs = std::filesystem;
    // The name on disk differs from the one asked for below only in its first letter, so it cannot
    // be found by opening the path as spelled.
    device.write_bytes("Temp/keys/Map", "a 1");
    fs::last_write_time(
        device.folder() / "Temp/keys/Map", fs::file_time_type::clock::now() - std::chrono::seconds(10));
    const auto ask_without_searching = [&] {
        WatchedKeyValueFile other_case;
        WatchedKeyValueFile missing;
        const auto ask = [&] {
            return other_case.read(u"/Temp/keys/map").get(u"a", u"none") == u"1"
                && missing.read(u"/Temp/keys/missing").get(u"a", u"none") == u"none";
        };
        // The first round may search, since nothing is known yet. From then on, the first reading
        // of a folder ends the process before it gets through the three rounds below.
        if (!ask() || !test::end_at_the_next_folder_reading())
            std::_Exit(EXIT_FAILURE);
        for (int question = 0; question < 3; ++question) {
            if (!ask())
                std::_Exit(EXIT_FAILURE);
        }
        std::_Exit(EXIT_SUCCESS);
    };
    EXPECT_EXIT(ask_without_searching(), testing::ExitedWithCode(EXIT_SUCCESS), "");
}

// Without a watch the folder is searched at every question for a watched file that it lacks or spells in
// other letter case, but once only, and not at all for one spelled as asked.
TEST_F(Files, AWatchedFileIsSearchedForAtMostOnceAQuestionWithoutAWatch)
{
    device.write_bytes("Temp/keys/Map", "a 1");
    const auto count_searches = [&] {
        // Both are set before any watched file exists, so none of the objects below can get a
        // watch from earlier.
        if (!test::refuse_change_notifications() || !test::count_folder_readings())
            std::_Exit(EXIT_FAILURE);
        const struct {
            std::u16string_view path;
            std::u16string_view value;
            int most_searches;
        } questions[] = {
            { u"/Temp/keys/map", u"1", 1 },
            { u"/Temp/keys/missing", u"none", 1 },
            { u"/Temp/keys/Map", u"1", 0 },
        };
        bool is_frugal = true;
        for (const auto& [path, value, most_searches] : questions) {
            constexpr int QUESTIONS = 3;
            WatchedKeyValueFile watched;
            // The first question is asked before the count begins and is left out of it.
            watched.read(path);
            const int before = test::folder_readings_so_far();
            // The read stands on the left of the &&, so it is made in every round even after an
            // earlier answer was wrong; otherwise the count would cover fewer than three
            // questions.
            for (int question = 0; question < QUESTIONS; ++question)
                is_frugal = watched.read(path).get(u"a", u"none") == value && is_frugal;
            const int searches = test::folder_readings_so_far() - before;
            std::fprintf(stderr, "%d searches in %d questions\n", searches, QUESTIONS);
            // Three questions may cost up to three searches where the limit is 1, and none where
            // it is 0.
            is_frugal = searches <= most_searches * QUESTIONS && is_frugal;
        }
        std::_Exit(is_frugal ? EXIT_SUCCESS : EXIT_FAILURE);
    };
    EXPECT_EXIT(count_searches(), testing::ExitedWithCode(EXIT_SUCCESS), "");
}

std::string contents(const Buffer& buffer)
{
    return { buffer.bytes().begin(), buffer.bytes().end() };
}

TEST(Buffer, WritingLeavesOtherHandlesAlone)
{
    const Buffer whole(6, "abcdef");
    Buffer part = Buffer::slice(whole, 2, 3);
    // A slice points into the memory of the whole: it starts two bytes in and nothing is copied.
    // Asking for writable data is what gives the slice its own copy, so the 'X' does not show in
    // the whole.
    EXPECT_EQ(part.bytes().data(), whole.bytes().data() + 2);
    part.data()[0] = 'X';
    EXPECT_EQ(contents(part), "Xde");
    EXPECT_EQ(contents(whole), "abcdef");
}

TEST(Buffer, SlicesAndCopiesStayInside)
{
    // The buffer that is sliced is a temporary, so the slice has to keep the bytes "bcde" alive by
    // itself.
    Buffer buffer = Buffer::slice(Buffer(6, "abcdef"), 1, 4);
    EXPECT_EQ(contents(Buffer::slice(buffer, 2, INT32_MAX)), "de");
    // The range from -1 to 2 is cut to 0 to 2, so a start before the buffer also shortens the
    // result. A start behind the end or a negative length gives an empty slice.
    EXPECT_EQ(contents(Buffer::slice(buffer, -1, 3)), "bc");
    EXPECT_EQ(contents(Buffer::slice(buffer, 9, 1)), "");
    EXPECT_EQ(contents(Buffer::slice(buffer, 1, -1)), "");

    EXPECT_EQ(buffer.copy_from(-1, buffer), 0);
    EXPECT_EQ(buffer.copy_from(5, buffer), 0);
    // From offset 1 only three of the four bytes fit. Source and target overlap, and the result
    // "bbcd" needs a copy that allows for this; going forward byte by byte would give "bbbb".
    EXPECT_EQ(buffer.copy_from(1, buffer), 3);
    EXPECT_EQ(contents(buffer), "bbcd");
}

}
}

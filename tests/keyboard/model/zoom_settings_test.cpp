/*
 * Checks how ZoomSettings reads, completes and saves settings.txt, comparing the whole file as
 * text. Constructing the object loads the file and writes it when something is missing, so the
 * tests set up the file first and often need no call beyond the constructor. The board style is
 * special: the last one read is remembered in the process and fills in for a missing line, which
 * makes the order in which objects are built matter. The last two tests use child processes, one
 * without write permission and one killed while it saves.
 */
#include "core/text.h"
#include "keyboard/model/zoom_settings.h"
#include "support/test_device.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvesk {
namespace {

const std::u16string DEFAULTS = uR"(zoom_scale 2.000000
zoom_show_delay 0.325000
animation_time 0.125000
zoom_power 0.300000
smart_zoom true
zooms_count_to_disable_delay 5
print_pause_to_enable_delay 3.000000
min_time_for_press 0.200000
double_click_delay 0.500000
repeat_delay 0.900000
repeat_interval 0.150000
settings_id 32
last_movement_ignore 0.065000
board_style simple
glass_zoom_window_size 90 90
glass_radius 50.000000
stroke_speed 600 300
stroke_distance 30 20
)";

// Every value differs from its default.
const std::u16string CHANGED = uR"(zoom_scale 3.000000
zoom_show_delay 0.100000
animation_time 0.200000
zoom_power 0.400000
smart_zoom false
zooms_count_to_disable_delay 6
print_pause_to_enable_delay 7.000000
min_time_for_press 0.800000
double_click_delay 0.900000
repeat_delay 1.000000
repeat_interval 1.100000
settings_id 12
last_movement_ignore 1.300000
board_style i_zoom
glass_zoom_window_size 14 16
glass_radius 17.000000
stroke_speed 18 19
stroke_distance 20 21
)";

struct ZoomSettingsFile : testing::Test {
    // The process remembers the last style that it read, so each test starts by reading the default.
    ZoomSettingsFile()
    {
        write(DEFAULTS);
        const ZoomSettings reader;
        std::filesystem::remove(device.folder() / path);
    }

    void write(std::u16string_view text) const { device.write_text(path, text); }
    std::u16string read() const { return device.read_text(path); }

    test::TestDevice device;
    std::filesystem::path path = test::PRODUCT / "settings.txt";
};

TEST_F(ZoomSettingsFile, AMissingFileIsWrittenWithTheDefaults)
{
    ZoomSettings settings;
    EXPECT_EQ(read(), DEFAULTS);
    EXPECT_TRUE(settings.load());
}

TEST_F(ZoomSettingsFile, ACompleteFileIsReadAndLeftAlone)
{
    // The later line for the same key wins and may use '='. Its odd sizes are rounded up to even
    // ones, 91 to 92 and -3 to -2. The unknown note stays because a complete file is not written
    // again.
    const std::u16string text = CHANGED + u"glass_zoom_window_size=91 -3\nnote kept\n";
    write(text);
    const ZoomSettings settings;
    EXPECT_EQ(settings.board_style, BoardStyle::IZoom);
    EXPECT_EQ(settings.settings_id, 12);
    EXPECT_EQ(settings.glass_zoom_window_size, (IntPair { 92, -2 }));
    EXPECT_EQ(read(), text);
}

TEST_F(ZoomSettingsFile, AMissingOrBadValueCostsOnlyItself)
{
    struct Case {
        std::u16string line;
        std::u16string spoilt;
        std::u16string restored;
    };
    // A value has to be right as a whole: a blank after false or a missing second number spoils
    // it, and stroke_speed 18 goes back to 600 300, not to 18 300.
    const Case cases[] = {
        { u"zoom_power 0.400000", u"", u"zoom_power 0.300000" },
        { u"zoom_scale 3.000000", u"zoom_scale big", u"zoom_scale 2.000000" },
        // Written back, neither an infinity nor the result of 0 × infinity would read again.
        { u"zoom_scale 3.000000", u"zoom_scale 1e999", u"zoom_scale 2.000000" },
        { u"glass_radius 17.000000", u"glass_radius -1e999", u"glass_radius 50.000000" },
        { u"repeat_delay 1.000000", u"repeat_delay 0e999", u"repeat_delay 0.900000" },
        { u"settings_id 12", u"settings_id x", u"settings_id 32" },
        { u"smart_zoom false", u"smart_zoom false ", u"smart_zoom true" },
        { u"stroke_speed 18 19", u"stroke_speed 18", u"stroke_speed 600 300" },
    };
    for (const Case& row : cases) {
        write(DEFAULTS);
        ZoomSettings settings;
        // An empty replacement leaves a blank line, and the restored entry is still expected at
        // its usual place, so completing writes the file in its fixed order. The other values must
        // remain those of CHANGED.
        write(replace_all(CHANGED, row.line, row.spoilt));
        EXPECT_FALSE(settings.load());
        EXPECT_EQ(read(), replace_all(CHANGED, row.line, row.restored));
    }
}

TEST_F(ZoomSettingsFile, AnUnknownStyleIsNoMagnifierAndAMissingOneTheLastRead)
{
    write(replace_all(CHANGED, u"i_zoom", u"magic"));
    const ZoomSettings unknown;
    EXPECT_EQ(unknown.board_style, BoardStyle::Simple);
    // The name is kept although it stands for no known style, so saving gives back magic and not
    // simple.
    unknown.save();
    EXPECT_EQ(read(), replace_all(CHANGED, u"i_zoom", u"magic"));

    write(CHANGED);
    const ZoomSettings earlier_reader;
    write(replace_all(CHANGED, u"board_style i_zoom", u""));
    EXPECT_EQ(ZoomSettings().board_style, BoardStyle::IZoom);
    EXPECT_EQ(read(), CHANGED);
}

TEST_F(ZoomSettingsFile, AStyleNameThatWouldNotReadBackIsNotWritten)
{
    // After '=' the blank belongs to the name, but after the blank that saving puts there it would not.
    write(replace_all(CHANGED, u"board_style i_zoom", u"board_style= i_zoom"));
    const ZoomSettings unknown;
    EXPECT_EQ(unknown.board_style, BoardStyle::Simple);
    unknown.save();
    EXPECT_EQ(read(), replace_all(CHANGED, u"i_zoom", u"simple"));
}

TEST_F(ZoomSettingsFile, AReloadOfAFileWithoutAStyleKeepsTheChosenOne)
{
    write(CHANGED);
    ZoomSettings settings;
    settings.board_style = BoardStyle::GlassZoom;
    settings.save();
    write(replace_all(CHANGED, u"board_style i_zoom", u""));
    EXPECT_FALSE(settings.load());
    EXPECT_EQ(settings.board_style, BoardStyle::GlassZoom);
    EXPECT_EQ(read(), replace_all(CHANGED, u"i_zoom", u"glass_zoom"));
    EXPECT_EQ(ZoomSettings().board_style, BoardStyle::GlassZoom);
}

TEST_F(ZoomSettingsFile, InAFolderThatCannotBeWrittenTheValuesAreReadAndTheFileStays)
{
    namespace fs = std::filesystem;
    const std::u16string incomplete = u"zoom_scale 3\n";
    write(incomplete);
    fs::permissions(device.folder(), fs::perms::all);
    fs::permissions(device.folder() / test::PRODUCT, fs::perms::owner_write, fs::perm_options::remove);

    const auto load_as_ordinary_user = [] {
        constexpr uid_t NOBODY = 65534;
        // Root is not held back by permission bits, so the child process gives up root before it
        // reads. The outer folder was opened to everyone above, or the new user might not get in.
        const bool is_ordinary = getuid() != 0 || setuid(NOBODY) == 0;
        // The scale travels as the exit code: 3 comes from the file, the default would be 2, and 0
        // means that root could not be given up.
        std::_Exit(is_ordinary ? static_cast<int>(ZoomSettings().zoom_scale) : 0);
    };
    EXPECT_EXIT(load_as_ordinary_user(), testing::ExitedWithCode(3), "");
    EXPECT_EQ(read(), incomplete);
    fs::permissions(device.folder() / test::PRODUCT, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(ZoomSettingsFile, NeitherAReaderNorAKillMeetsHalfAFile)
{
    const ZoomSettings defaults;
    write(CHANGED);
    const ZoomSettings changed;
    const auto is_whole = [&] {
        const std::u16string text = read();
        return text == DEFAULTS || text == CHANGED;
    };

    const pid_t reader = getpid();
    for (int round = 0; round < 10; ++round) {
        const pid_t writer = fork();
        ASSERT_NE(writer, -1);
        if (writer == 0) {
            // When the parent dies the child gets another parent, so the writer does not run on
            // alone.
            while (getppid() == reader) {
                defaults.save();
                changed.save();
            }
            _exit(EXIT_FAILURE);
        }
        bool always_whole = true;
        // Each round reads 37 times more than the one before, from 100 up to 433 reads, so that
        // the kill meets the writer at different points.
        for (int reads = 0; reads < 100 + 37 * round; ++reads)
            always_whole &= is_whole();
        kill(writer, SIGKILL);
        // After this the writer is gone, so the last check sees what the kill left.
        waitpid(writer, nullptr, 0);
        EXPECT_TRUE(always_whole && is_whole());
    }
}

}
}

/*
 * Checks that the screen information follows a resize of the memory screen, and that comparing two
 * of them leaves the usable area out of account.
 */
#include "graphics/screen_info.h"
#include "platform/memory_screen.h"

#include <gmock/gmock.h>

namespace tarvesk::test {
namespace {

TEST(ScreenInfo, FollowsARotationAndIsTheSameWhateverTheUsableArea)
{
    platform::MemoryScreen screen(480, 640, 192);
    ScreenInfo upright = get_screen_info();
    EXPECT_THAT(upright, testing::FieldsAre(480, 640, 0, 0, 480, 640, 0, 192));
    upright.work_top = 52;
    EXPECT_TRUE(same_screen_info(upright, get_screen_info()));

    // The width now exceeds the height, so the seventh field turns from 0 to 1.
    screen.resize(640, 480);
    EXPECT_THAT(get_screen_info(), testing::FieldsAre(640, 480, 0, 0, 640, 480, 1, 192));
    EXPECT_FALSE(same_screen_info(upright, get_screen_info()));
}

}
}

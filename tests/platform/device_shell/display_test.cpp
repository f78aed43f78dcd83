#include "platform/display_kit.h"
#include "platform/memory_screen.h"
#include "platform/windows/test_window.h"

#include <gtest/gtest.h>

namespace tarvesk::test {
namespace {

TEST(Display, ShowsItsBackBufferOnlyWhenItIsPresented)
{
    const platform::MemoryScreen screen(321, 240);
    const TestWindow window({ 0, 0, 321, 240 });
    window.fill(BLUE);
    HalDisplayParameters parameters;
    const auto display = create_display(window, parameters);
    ASSERT_TRUE(display && display->begin_frame());
    EXPECT_EQ(parameters.width, 321);
    EXPECT_EQ(parameters.height, 240);

    display->back_buffer().row(239)[320] = RED;
    EXPECT_EQ(screen.pixel(320, 239), BLUE);
    display->present(0);
    EXPECT_EQ(screen.pixel(320, 239), RED);
    EXPECT_EQ(screen.pixel(0, 0), 0);

    DestroyWindow(window);
    EXPECT_FALSE(display->begin_frame());
    EXPECT_FALSE(create_display(window, parameters));
}

}
}

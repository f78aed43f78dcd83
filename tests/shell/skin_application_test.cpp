#include "shell/shell_fixture.h"

namespace tarvesk::test {
namespace {

struct ScreenStack : ShellFixture {
    ScreenStack()
    {
        application->set_show_taskbar(false);
        application->set_orientation(0);
    }
};

TEST_F(ScreenStack, AFirstPopupDimsThePictureOfTheScreenInEightSteps)
{
    show(u"GreenPopup", true);
    RenderSurface frame({ 240, 320 });
    for (int alpha = 256; alpha >= 128; alpha -= 16) {
        ASSERT_TRUE(application->needs_redraw(false));
        application->render(frame);
        Pixel expected = WHITE;
        FadeOp(alpha).fill(&expected, &expected + 1);
        EXPECT_EQ(frame.surface()->row(MIDDLE.y)[MIDDLE.x], expected);
        EXPECT_EQ(frame.surface()->row(CORNER.y)[CORNER.x], GREEN);
    }
    EXPECT_FALSE(application->needs_redraw(false));
    EXPECT_TRUE(application->needs_redraw(true));
    application->render(frame);
    EXPECT_FALSE(application->needs_redraw(true));
}

TEST_F(ScreenStack, PopupsComeAndGoOverTheDimmedScreenBelowThem)
{
    RootWidget& red = show(u"Red");
    RootWidget& green = show(u"GreenPopup", true);
    RootWidget& blue = show(u"BluePopup", true);
    run();
    EXPECT_EQ(pixel(CORNER), BLUE);
    EXPECT_EQ(pixel(MIDDLE), half_of(RED));

    EXPECT_TRUE(application->close_container(blue));
    EXPECT_FALSE(application->close_container(blue));
    run();
    EXPECT_EQ(pixel(CORNER), GREEN);

    application->close_container(green);
    run();
    EXPECT_EQ(pixel(CORNER), RED);

    // The last one is left as it was: nothing draws a container that is off the stack.
    application->close_container(red);
    EXPECT_TRUE(red.visible());
    run();
    EXPECT_EQ(pixel(MIDDLE), BLACK);
    EXPECT_TRUE(application->route_key({}));
}

TEST_F(ScreenStack, AScreenSlidesInAndOutOverAPopupWhoseBackgroundComesBack)
{
    constexpr POINT RIGHT_EDGE = { 235, 160 };
    constexpr POINT LEFT_EDGE = { 5, 160 };
    show(u"Red");
    show(u"GreenPopup", true);
    run();

    RootWidget& blue = show(u"SlidingBlue");
    run(100);
    EXPECT_EQ(pixel(LEFT_EDGE), half_of(RED));
    EXPECT_EQ(pixel(RIGHT_EDGE), BLUE);
    run();
    EXPECT_EQ(pixel(LEFT_EDGE), BLUE);

    application->close_container(blue);
    run(100);
    EXPECT_EQ(pixel(LEFT_EDGE), RED);
    EXPECT_EQ(pixel(RIGHT_EDGE), BLUE);
    run();
    EXPECT_EQ(pixel(CORNER), GREEN);
    EXPECT_EQ(pixel(RIGHT_EDGE), half_of(RED));
}

TEST_F(ScreenStack, ClosingACoveredContainerLeavesTheTopAlone)
{
    struct : ApplicationListener {
        void on_container_shown(RootWidget&) override { heard += '+'; }
        void on_container_closed(RootWidget&) override { heard += '-'; }
        std::string heard;
    } listener;
    application->set_listener(&listener);

    RootWidget& covered = show(u"SlidingBlue");
    show(u"Red");
    application->close_container(covered);
    run();
    EXPECT_EQ(pixel(MIDDLE), RED);
    EXPECT_EQ(listener.heard, "++-");
}

TEST_F(ScreenStack, AfterATurnNoStalePictureLiesBelowAPopup)
{
    show(u"GreenPopup", true);
    run();
    screen.resize(320, 240);
    run();
    application->set_orientation(1);
    run();
    EXPECT_EQ(pixel(CORNER), GREEN);
    EXPECT_EQ(pixel(MIDDLE), BLACK);
    EXPECT_EQ(pixel({ 319, 239 }), BLACK);
}

TEST_F(ScreenStack, TheFrameTimeShowsOnlyWhileTheLogIsOn)
{
    show(u"Red");
    run();
    EXPECT_EQ(pixel({ 149, 0 }), RED);

    device.switch_log(true);
    get_log();
    application->request_redraw();
    run();
    EXPECT_EQ(pixel({ 149, 0 }), half_of(RED));
    EXPECT_EQ(pixel({ 150, 0 }), RED);
    const std::vector<Pixel> pixels = screen.pixels();
    EXPECT_TRUE(std::ranges::any_of(pixels, [](Pixel pixel) { return (pixel & GREEN) == GREEN; }));
}

// The average needs two frames, and one that was drawn without being needed starts it anew.
TEST(FrameTimeOverlay, ShowsTheTimeFromTheSecondFrameOfARun)
{
    const TestDevice device;
    const platform::MemoryScreen screen;
    FrameTimeOverlay overlay;
    RenderSurface frame({ 160, 20 });
    const auto shows_text = [&](bool needed) {
        fill_rect(frame, {}, frame.size(), { 255, 255, 255 });
        overlay.draw(frame, needed);
        const Pixel* row = frame.surface()->row(10);
        return std::any_of(row, row + 150, [&](Pixel pixel) { return pixel != row[0]; });
    };
    EXPECT_FALSE(shows_text(true));
    EXPECT_TRUE(shows_text(true));
    EXPECT_TRUE(shows_text(false));
    EXPECT_FALSE(shows_text(true));
    EXPECT_TRUE(shows_text(true));
}

TEST(FrameTimeOverlay, TextAndColour)
{
    EXPECT_EQ(FrameTimeOverlay::text_for(16.68, true, 76'999), u"16.6 ms 76 Kp");
    EXPECT_EQ(FrameTimeOverlay::text_for(40, false, 0), u"[40.0 ms] 0 Kp");
    EXPECT_EQ(FrameTimeOverlay::color_for(19), (Rgba { 64, 255, 64 }));
    EXPECT_EQ(FrameTimeOverlay::color_for(30), (Rgba { 159, 255, 64 }));
    EXPECT_EQ(FrameTimeOverlay::color_for(55), (Rgba { 255, 111, 64 }));
    EXPECT_EQ(FrameTimeOverlay::color_for(90), (Rgba { 255, 64, 64 }));
}

}
}

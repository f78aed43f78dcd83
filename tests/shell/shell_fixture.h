// A SkinApplication on the memory screen, with a few plain screens to show.
#pragma once

#include "platform/memory_screen.h"
#include "shell/skin_application.h"
#include "skin/properties.h"
#include "support/fixture_skin.h"
#include "ui/root_widget.h"

#include <gtest/gtest.h>

namespace tarvesk::test {

// The tests build on these members in the order of their declaration: the device and the screen
// exist before the application is created. A test shows one or more roots and then calls run or
// tap, since drawing and input need the loop.
class ShellFixture : public testing::Test {
protected:
    static constexpr Pixel BLACK = 0;
    static constexpr Pixel WHITE = 0xFFFF;
    // Pixels have five bits of red, six of green and five of blue, from the top down, so pure red
    // is 0xF800.
    static constexpr Pixel RED = 0xF800;
    static constexpr Pixel GREEN = 0x07E0;
    static constexpr Pixel BLUE = 0x001F;

    // Both popups cover only the top-left corner.
    static constexpr POINT CORNER = { 5, 25 };
    // Lies outside the 30 by 30 corner of the popups, so the screen below them stays visible here.
    static constexpr POINT MIDDLE = { 120, 160 };

    ShellFixture()
    {
        // Painted before the application opens its window, so that a white pixel later means that
        // the window does not cover it.
        screen.fill_desktop({ 0, 0, 240, 320 }, WHITE);
        application.emplace(u"Test");
        skin.load_skin(compile_fixture_skin(device, SKIN), get_screen_info());
    }

    ~ShellFixture() override
    {
        // The listener may be a derived fixture, and roots is destroyed before application. Both
        // links are cut here so that the application keeps no pointer to an object that is gone.
        application->set_listener(nullptr);
        for (const auto& root : roots)
            application->close_container(*root);
    }

    RootWidget& show(std::u16string_view node, bool popup = false)
    {
        // The root lives on the heap, so the returned reference stays valid when later screens
        // make the vector grow.
        RootWidget& root = *roots.emplace_back(std::make_unique<RootWidget>());
        root.reload(skin, node);
        application->show_container(root, popup);
        return root;
    }

    // Runs the application's own loop for that long.
    void run(DWORD milliseconds = 1000)
    {
        // The loop has no time limit of its own, so the quit is scheduled before it starts.
        screen.schedule(milliseconds, [this] { application->quit(); });
        application->run();
    }

    void tap(POINT point)
    {
        screen.stylus_down(point);
        screen.stylus_up(point);
        run(100);
    }

    Pixel pixel(POINT point) const { return screen.pixel(point.x, point.y); }
    HWND window() const { return application->game().window(); }

    static RECT rect_of(HWND window)
    {
        RECT rect;
        GetWindowRect(window, &rect);
        return rect;
    }

    TestDevice device;
    platform::MemoryScreen screen;
    std::optional<SkinApplication> application;
    Properties skin;
    std::vector<std::unique_ptr<RootWidget>> roots;

private:
    static constexpr char SKIN[] = R"(
templates:
  corner: {type: color, anchor_x: MIN_SIDE, anchor_y: MIN_SIDE, design_size: [30, 30]}
  field:
    type: edit
    anchor_y: MIN_SIDE
    design_size: [0, 30]
    halign: LEFT
    font: {size: 10, face: Tahoma}
    background_color: "#00ff00"
Red: {children: [{type: color, color: "#ff0000"}]}
SlidingBlue: {visibility_animation: right, children: [{type: color, color: "#0000ff"}]}
GreenPopup: {children: [{use: corner, color: "#00ff00"}]}
BluePopup: {children: [{use: corner, color: "#0000ff"}]}
Form:
  children:
    - {type: color, color: "#ff0000"}
    - {use: field, id: first, text: one}
    - {use: field, id: second, text: two, border_min: [0, 50]}
)";
};

}

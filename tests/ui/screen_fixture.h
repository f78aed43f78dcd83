// A test's own skin on a memory screen, with the means to touch a widget tree and to look at it.
#pragma once

#include "platform/memory_screen.h"
#include "skin/properties.h"
#include "support/fixed_font.h"
#include "support/fixture_skin.h"
#include "ui/root_widget.h"
#include "ui/widget_factory.h"
#include "ui/widget_types.h"

#include <gmock/gmock.h>

namespace tarvesk::test {

struct ScreenFixture : testing::Test {
    static constexpr double FRAME_TIME = 0.04;

    static constexpr Pixel BLACK = 0x0000;
    static constexpr Pixel RED = 0xF800;
    static constexpr Pixel GREEN = 0x07E0;
    static constexpr Pixel BLUE = 0x001F;
    static constexpr Pixel WHITE = 0xFFFF;

    ScreenFixture() { fixed_font::install(device); }

    void load_skin(const std::string& source)
    {
        ASSERT_TRUE(skin.load_skin(compile_fixture_skin(device, source), get_screen_info()));
    }

    // Builds the root from a node of the skin, shows it and lays it out.
    void show(std::u16string_view node_name, IntPair size)
    {
        ASSERT_TRUE(root.reload(skin, node_name));
        root.set_visible(true);
        root.lay_out({}, size);
    }

    template<typename Kind = Widget>
    Kind& child(std::u16string_view id) const
    {
        return find_required<Kind>(*top, id);
    }

    void lay_out() const { top->lay_out({}, top->size()); }

    void draw()
    {
        lay_out();
        canvas.recreate(top->size());
        fill_rect(canvas, {}, canvas.size(), {});
        top->draw(canvas, {});
    }

    // Ticks and draws as an application does.
    void run_frames(int count = 1)
    {
        for (int frame = 0; frame < count; ++frame) {
            lay_out();
            top->tick(FRAME_TIME);
            draw();
        }
    }

    Pixel pixel(int x, int y) const { return canvas.surface()->row(y)[x]; }

    void press(IntPair at) const { top->on_pointer_button({ at.x, at.y, clock, 0, true, false }); }
    void release(IntPair at) const { top->on_pointer_button({ at.x, at.y, clock, 0, false, false }); }
    void cancel(IntPair at) const { top->on_pointer_button({ at.x, at.y, clock, 0, false, true }); }

    void move(IntPair to, unsigned after_milliseconds = 0)
    {
        clock += after_milliseconds;
        top->on_pointer_move({ to.x, to.y, clock, 0, false, false });
    }

    void tap(IntPair at) const
    {
        press(at);
        release(at);
    }

    TestDevice device;
    platform::MemoryScreen screen;
    WidgetTypes types;
    Properties skin;
    RootWidget root;
    RootWidget* top = &root; // The tree that gets the input and is drawn.
    RenderSurface canvas;
    unsigned clock = 1000;
};

}

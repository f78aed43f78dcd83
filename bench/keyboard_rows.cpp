// The keyboard with the shipped skin on a screen of 480 x 640 pixels at 192 dpi. A frame is all that one tick
// of its timer costs, up to the pixels in the windows.
#include "core/product.h"
#include "keyboard/kb_application.h"
#include "keyboard/module.h"
#include "keyboard/screen_geometry.h"
#include "noise.h"
#include "pixman_image.h"
#include "platform/memory_screen.h"
#include "rows.h"
#include "shell/application.h"
#include "skin/properties.h"

namespace tarvesk::bench {

namespace {

constexpr IntPair SCREEN = { 480, 640 };
constexpr int DPI = 192;

constexpr IntPair LENS = { 180, 180 };
constexpr double GLASS_RADIUS = 50.0;
constexpr double YARDSTICK_MAGNIFICATION = 1.35;

// In the top row, where the floating lens lies in both windows and looks beyond the board.
constexpr int HELD_KEY = 5;
// In milliseconds of the memory screen's clock, which hold_key moves on by hand.
constexpr DWORD TIME_TO_FULL_ZOOM = 520;
constexpr int TREMBLE = 4;

struct LensSurfaces {
    // Only the source needs noise, since the target is there to be written to.
    LensSurfaces() { fill_with_noise(*source); }

    Surface source = create_memory_surface(LENS.x, LENS.y);
    Surface target = create_memory_surface(LENS.x, LENS.y);
};

// Takes its skin and layouts from the device that the build has staged.
class Keyboard {
public:
    // The style must be in the settings before the application is built from them. The panel
    // starts as a single pixel, because its real size comes from the application, which in turn
    // needs the panel's handle.
    explicit Keyboard(BoardStyle style)
    {
        settings.zoom_settings.board_style = style;
        if (!skin.load_skin(install_path(u"skins/bin/default.skin"), get_screen_info()))
            throw std::runtime_error("the skin has not been built");
        panel_class.register_with(DefWindowProc);
        panel.reset(CreateWindowEx(WS_EX_NOACTIVATE, panel_class.name(), u"", WS_POPUP | WS_VISIBLE, 0, 0, 1,
            1, nullptr, nullptr, nullptr, nullptr));
        keyboard_application = std::make_unique<kbApplication>(skin, settings, nullptr, panel.get());

        const IntPair size = keyboard_application->form_size();
        const IntPair position = docked_position(size, get_bottom_offset());
        MoveWindow(panel.get(), position.x, position.y, size.x, size.y, TRUE);
        // Handles what creating and moving the windows has left in the queue, so that it does not
        // fall into the first timed frame.
        screen.dispatch_messages();
    }

    // The application is held outside this class, so it would outlive the members. It has to go
    // first, while the skin, the settings, the panel and the screen that it was built on still
    // exist. For the same reason there can be only one Keyboard at a time.
    ~Keyboard() { keyboard_application.reset(); }

    void hold_key()
    {
        const Widget& key = *keyboard_application->form().key(HELD_KEY);
        // The middle of the key, which leaves room for the trembling on all sides.
        stylus = key.position() + divide_point(key.size(), 2.0);
        send(WM_LBUTTONDOWN, stylus);
        // Lets the zoom run its course before the timing starts, so that each measured frame shows
        // the lens at full size.
        screen.advance(TIME_TO_FULL_ZOOM);
    }

    // The hand trembles, so that no two frames of a lens in a row are the same.
    void frame()
    {
        // The offset swings between -4 and +4 on both axes, so each move lands 8 pixels from the
        // one before.
        tremble = -tremble;
        send(WM_MOUSEMOVE, stylus + IntPair { tremble, tremble });
        // The tick is sent directly and not awaited, and UpdateWindow then paints at once whatever
        // the tick has invalidated. So the whole cost of the frame falls inside the measured
        // operation.
        send(WM_TIMER, {});
        UpdateWindow(keyboard_application->main_window());
    }

private:
    static void send(UINT message, IntPair point)
    {
        // SendMessage returns only when the window has handled the message, and a mouse position
        // travels as x in the low word and y in the high one.
        SendMessage(keyboard_application->main_window(), message, 0, MAKELONG(point.x, point.y));
    }

    // Declared first, so that the screen is there before any member or window that needs it, and
    // goes last.
    platform::MemoryScreen screen { SCREEN.x, SCREEN.y, DPI };
    Application application { nullptr, PRODUCT_NAME };
    Properties skin;
    KeyboardSettings settings;
    WindowClass panel_class { u"Panel", nullptr };
    UniqueHandle<HWND, DestroyWindow> panel;
    IntPair stylus;
    int tremble = TREMBLE;
};

void time_yardstick(benchmark::State& state)
{
    const LensSurfaces surfaces;
    PixmanImage source(*surfaces.source);
    PixmanImage target(*surfaces.target);
    // The transform is set once, before the loop; only the drawing is timed.
    source.magnify(YARDSTICK_MAGNIFICATION, PIXMAN_FILTER_BILINEAR);
    repeat(state, [&] { source.draw_over(target); });
}

void time_lens(benchmark::State& state)
{
    const LensSurfaces surfaces;
    Lens lens;
    // The tables depend on the size and the radius alone, so they are built once and stay out of
    // the measured time.
    lens.build_lens_tables(LENS, GLASS_RADIUS);
    repeat(state, [&] { lens.apply_lens(surfaces.source.get(), surfaces.target.get()); });
}

void time_idle_frame(benchmark::State& state)
{
    // No key is held here: the frames carry the same moves and ticks as the others, but without a
    // button press before them.
    Keyboard keyboard(BoardStyle::IZoom);
    repeat(state, [&] { keyboard.frame(); });
}

Row against_pixman(Timing ours, double target)
{
    // Each row of this file shares this one yardstick, and its equal name has it timed once. A
    // target of 0.25 allows a quarter of its time.
    return { std::move(ours), { "pixman bilinear 180 x 180", time_yardstick }, target };
}

Row held_frame_row(const std::string& name, BoardStyle style)
{
    const auto time = [=](benchmark::State& state) {
        Keyboard keyboard(style);
        keyboard.hold_key();
        repeat(state, [&] { keyboard.frame(); });
    };
    return against_pixman({ "held frame, " + name, time }, 1.0);
}

const Rows ROWS = {
    against_pixman({ "lens 180 x 180", time_lens }, 0.5),
    held_frame_row("simple", BoardStyle::Simple),
    held_frame_row("flat_zoom", BoardStyle::FlatZoom),
    held_frame_row("glass_zoom", BoardStyle::GlassZoom),
    held_frame_row("i_zoom", BoardStyle::IZoom),
    against_pixman({ "idle frame", time_idle_frame }, 0.25),
};

}

}

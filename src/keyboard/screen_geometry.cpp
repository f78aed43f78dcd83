#include "keyboard/screen_geometry.h"

#include "graphics/screen_info.h"
#include "platform/windows.h"

namespace tarvesk {

namespace {

constexpr int STANDARD_DPI = 96;
constexpr int BAR_HEIGHT = 26;

// Values of ScreenInfo::orientation.
constexpr int QUARTER_TURN = 1;
constexpr int THREE_QUARTER_TURN = 3;

}

bool is_landscape()
{
    const int orientation = get_screen_info().orientation;
    return orientation == QUARTER_TURN || orientation == THREE_QUARTER_TURN;
}

bool is_high_dpi()
{
    return get_screen_info().dpi != STANDARD_DPI;
}

int get_dpi_factor()
{
    return is_high_dpi() ? 2 : 1;
}

int get_bottom_offset()
{
    return BAR_HEIGHT * get_dpi_factor();
}

IntPair docked_position(IntPair size, int room_below)
{
    const IntPair screen = { GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
    return { (screen.x - size.x) / 2, screen.y - room_below - size.y };
}

}

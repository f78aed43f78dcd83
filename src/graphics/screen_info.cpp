/*
 * Reads the screen's density, size and rotation from the platform, through a device context
 * borrowed for the length of the call, and compares two such readings.
 */
#include "graphics/screen_info.h"

#include "graphics/scoped_device_context.h"
#include "platform/display_kit.h"

namespace tarvesk {

ScreenInfo get_screen_info()
{
    const ScopedDeviceContext screen;
    ScreenInfo info;
    info.dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
    // The usable area's corner keeps its default of (0, 0).
    info.width = info.work_width = GetDeviceCaps(screen.get(), HORZRES);
    info.height = info.work_height = GetDeviceCaps(screen.get(), VERTRES);
    info.orientation = get_display_rotation();
    return info;
}

bool same_screen_info(const ScreenInfo& a, const ScreenInfo& b)
{
    return a.width == b.width && a.height == b.height && a.orientation == b.orientation && a.dpi == b.dpi;
}

}

// Takes the input for settings.txt. What a load reads has to come back from the file that it writes: a
// second load of that file finds every key, and the values that the first one read, as closely as the
// file's six decimals keep them.

#include "core/product.h"
#include "fuzz/demand.h"
#include "keyboard/model/zoom_settings.h"
#include "support/test_device.h"

#include <cmath>
#include <utility>

namespace tarvesk::test {
namespace {

const std::filesystem::path SETTINGS = PRODUCT / "settings.txt";

template<typename Value>
using Fields = std::pair<const char16_t*, Value ZoomSettings::*>[];

constexpr Fields<double> NUMBERS = {
    { u"zoom_scale", &ZoomSettings::zoom_scale },
    { u"zoom_show_delay", &ZoomSettings::zoom_show_delay },
    { u"animation_time", &ZoomSettings::animation_time },
    { u"zoom_power", &ZoomSettings::zoom_power },
    { u"print_pause_to_enable_delay", &ZoomSettings::print_pause_to_enable_delay },
    { u"min_time_for_press", &ZoomSettings::min_time_for_press },
    { u"double_click_delay", &ZoomSettings::double_click_delay },
    { u"repeat_delay", &ZoomSettings::repeat_delay },
    { u"repeat_interval", &ZoomSettings::repeat_interval },
    { u"last_movement_ignore", &ZoomSettings::last_movement_ignore },
    { u"glass_radius", &ZoomSettings::glass_radius },
};

constexpr Fields<int> COUNTS = {
    { u"zooms_count_to_disable_delay", &ZoomSettings::zooms_count_to_disable_delay },
    { u"settings_id", &ZoomSettings::settings_id },
};

constexpr Fields<IntPair> PAIRS = {
    { u"glass_zoom_window_size", &ZoomSettings::glass_zoom_window_size },
    { u"stroke_speed", &ZoomSettings::stroke_speed },
    { u"stroke_distance", &ZoomSettings::stroke_distance },
};

constexpr Fields<bool> SWITCHES = { { u"smart_zoom", &ZoomSettings::smart_zoom } };
constexpr Fields<BoardStyle> STYLES = { { u"board_style", &ZoomSettings::board_style } };

// The file keeps six decimals, and a long number read digit by digit gathers rounding errors.
bool agree(double first, double second)
{
    constexpr double HALF_LAST_DECIMAL = 5e-7;
    constexpr double ROUNDING = 1e-12;
    if (first == second || (std::isnan(first) && std::isnan(second)))
        return true;
    return std::isfinite(first) && std::isfinite(second)
        && std::abs(first - second) <= HALF_LAST_DECIMAL + std::abs(first) * ROUNDING;
}

template<typename Value>
bool agree(const Value& first, const Value& second)
{
    return first == second;
}

template<typename Value, size_t count>
void demand_agreement(const ZoomSettings& first, const ZoomSettings& second,
    const std::pair<const char16_t*, Value ZoomSettings::*> (&fields)[count])
{
    for (const auto& [key, field] : fields)
        demand(agree(first.*field, second.*field), "a value read comes back from the file written", key);
}

// The process remembers the last style it read, for a file that lacks one. A saved input has to fail again
// on its own, where the remembered style is none; another name for no magnifier makes no difference there.
void forget_last_style(const TestDevice& device, const ZoomSettings& last)
{
    if (last.board_style == BoardStyle::Simple)
        return;
    device.write_bytes(SETTINGS, "board_style simple");
    const ZoomSettings reset;
}

void fuzz(const std::uint8_t* data, size_t size)
{
    static const TestDevice device;
    device.write_bytes(SETTINGS, { reinterpret_cast<const char*>(data), size });

    const ZoomSettings first;
    first.save();
    const std::string written = device.read_bytes(SETTINGS);

    ZoomSettings second;
    // The constructor may have written the file anew, when it found a key missing.
    device.write_bytes(SETTINGS, written);
    demand(second.load(), "every key of the file written reads back");

    demand_agreement(first, second, NUMBERS);
    demand_agreement(first, second, COUNTS);
    demand_agreement(first, second, PAIRS);
    demand_agreement(first, second, SWITCHES);
    demand_agreement(first, second, STYLES);
    forget_last_style(device, second);
}

}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    tarvesk::test::fuzz(data, size);
    return 0;
}

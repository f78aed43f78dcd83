#include "keyboard/model/zoom_settings.h"

#include "core/key_value_file.h"
#include "core/parse.h"
#include "core/product.h"
#include "core/text.h"
#include "core/text_file.h"

#include <cmath>

namespace tarvesk {

namespace {

constexpr char16_t SETTINGS_FILE[] = u"settings.txt";

// The lines of the file, in their order.
template<typename Settings, typename Visitor>
void for_each_value(Settings& settings, std::u16string& style_name, Visitor visit)
{
    visit(u"zoom_scale", settings.zoom_scale);
    visit(u"zoom_show_delay", settings.zoom_show_delay);
    visit(u"animation_time", settings.animation_time);
    visit(u"zoom_power", settings.zoom_power);
    visit(u"smart_zoom", settings.smart_zoom);
    visit(u"zooms_count_to_disable_delay", settings.zooms_count_to_disable_delay);
    visit(u"print_pause_to_enable_delay", settings.print_pause_to_enable_delay);
    visit(u"min_time_for_press", settings.min_time_for_press);
    visit(u"double_click_delay", settings.double_click_delay);
    visit(u"repeat_delay", settings.repeat_delay);
    visit(u"repeat_interval", settings.repeat_interval);
    visit(u"settings_id", settings.settings_id);
    visit(u"last_movement_ignore", settings.last_movement_ignore);
    visit(u"board_style", style_name);
    visit(u"glass_zoom_window_size", settings.glass_zoom_window_size);
    visit(u"glass_radius", settings.glass_radius);
    visit(u"stroke_speed", settings.stroke_speed);
    visit(u"stroke_distance", settings.stroke_distance);
}

// A new object starts from the style that this process settled on last, so that the keyboard keeps its
// style when its settings are built anew from a file that has lost the line.
std::u16string& last_style_name()
{
    static std::u16string name;
    return name;
}

// The file keeps numbers in fixed notation, in which an infinity or a NaN would not read again.
template<typename Value>
bool can_be_kept(const Value&)
{
    return true;
}

bool can_be_kept(double value)
{
    return std::isfinite(value);
}

// Saving puts a blank after the key, which the next load passes over together with any that begin the name.
bool reads_back(std::u16string_view style_name)
{
    const char16_t* first = style_name.data();
    return !style_name.empty() && skip_whitespace(first, first + style_name.size()) == first;
}

int made_even(int number)
{
    if (number % 2 == 0)
        return number;
    return number == std::numeric_limits<int>::max() ? number - 1 : number + 1;
}

}

BoardStyleNames board_style_names()
{
    return {
        { u"simple", BoardStyle::Simple },
        { u"flat_zoom", BoardStyle::FlatZoom },
        { u"glass_zoom", BoardStyle::GlassZoom },
        { u"i_zoom", BoardStyle::IZoom },
    };
}

ZoomSettings::ZoomSettings()
{
    board_style = board_styles[last_style_name()];
    load();
}

bool ZoomSettings::load()
{
    const KeyValueFile file(install_path(SETTINGS_FILE));
    // A file without the style keeps this object's, which the user may just have chosen.
    std::u16string style_name = board_style_name();
    bool complete = true;
    // Each key on its own, so that one bad line does not cost the good ones after it.
    for_each_value(*this, style_name, [&](std::u16string_view key, auto& field) {
        // A parser may store something before it fails.
        auto value = field;
        if (get_value(file, key, value) && can_be_kept(value))
            field = std::move(value);
        else
            complete = false;
    });
    glass_zoom_window_size = { made_even(glass_zoom_window_size.x), made_even(glass_zoom_window_size.y) };
    board_style = board_styles[style_name];
    last_style_name() = style_name;

    if (!complete)
        save();
    return complete;
}

void ZoomSettings::save() const
{
    std::u16string text;
    std::u16string style_name = board_style_name();
    for_each_value(*this, style_name,
        [&](std::u16string_view key, const auto& value) { text += make_text(key, " ", value, "\n"); });
    replace_text_file(install_path(SETTINGS_FILE), text);
}

std::u16string ZoomSettings::board_style_name() const
{
    for (const auto& [name, style] : board_styles) {
        if (style == board_style && reads_back(name))
            return name;
    }
    return u"simple";
}

}

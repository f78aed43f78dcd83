// What the keyboard is built from besides its skin: the kinds of widget, the layouts and the tuning values.
#pragma once

#include "keyboard/model/layout_settings.h"
#include "keyboard/model/zoom_settings.h"
#include "ui/widget_types.h"

namespace tarvesk {

// A kind of widget can be registered only once, so building a second of these throws NodeAlreadyRegistered.
struct KeyboardSettings {
    // Takes up what the settings program has changed. True when that changes what the keys should show.
    bool reload()
    {
        const std::u16string old_layout = layout_settings.current_layout();
        const int old_settings_id = zoom_settings.settings_id;
        layout_settings.check_layouts();
        zoom_settings.load();
        return layout_settings.current_layout() != old_layout || zoom_settings.settings_id != old_settings_id;
    }

    WidgetTypes widget_types { u"label_edit" };
    LayoutSettings layout_settings;
    ZoomSettings zoom_settings;
};

}

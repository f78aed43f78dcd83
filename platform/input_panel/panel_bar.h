// The bar below the keyboard: the input method's name, the panel button in the centre, and the options
// entry at the right end.
#pragma once

#include "device_shell/shell_window.h"
#include "device_shell/sketch.h"
#include "device_shell/tap_tracker.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

constexpr LPCWSTR PANEL_BAR_CLASS = u"InputPanelBar";

class PanelBar final : public ShellWindow {
public:
    struct Actions {
        std::function<void()> toggle_panel;
        std::function<void()> open_options;
    };

    // The bar starts hidden.
    PanelBar(std::u16string name, Actions actions);

    int height() const;

    // Lays the bar along the bottom of the screen, between these columns.
    void place(int left, int right);

    // Copies the image, so the list need not stay.
    void set_image(HIMAGELIST list, int index);

    // Decides which way the arrow beside the image points.
    void set_panel_up(bool up);

private:
    struct ImagePixel {
        POINT position;
        std::uint16_t color;
    };

    std::optional<LRESULT> on_message(UINT message, WPARAM wparam, LPARAM lparam) override;

    RECT panel_button() const;
    RECT options_entry() const;
    void paint() const;
    void draw_face(Sketch& sketch, const RECT& button, COLORREF resting_color) const;
    void draw_panel_button(Sketch& sketch) const;
    void draw_options_entry(Sketch& sketch) const;

    std::u16string name;
    Actions actions;
    int scale = shell_scale();
    int width = 0;
    bool panel_up = false;
    std::vector<ImagePixel> image; // Only the opaque pixels.
    RECT image_bounds;
    TapTracker taps;
};

}

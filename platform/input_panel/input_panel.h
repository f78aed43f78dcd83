// The soft input panel: it gives an input method a window at the bottom of the screen, shows the bar
// below it, and answers the shell's calls for all programs. It runs on any screen and leaves the message
// loop to its owner.
//
// The panel is up or down, as the user or a program chose. Apart from that, full-screen programs may
// cover it, which takes the bar off the screen as well and leaves that choice as it is.
#pragma once

#include "device_shell/shell_window.h"
#include "input_panel/panel_bar.h"
#include "input_panel/panel_callback.h"

#include <set>
#include <string>

namespace platform {

class InputPanel final : public ShellWindow {
public:
    // Selects the input method, which must outlive the panel, and shows it. When it refuses, only the bar
    // appears, and it is asked again each time the panel is to come up.
    InputPanel(IInputMethod& method, std::u16string name);
    ~InputPanel();

    bool is_up() const { return up; }
    void set_up(bool wanted);

private:
    std::optional<LRESULT> on_message(UINT message, WPARAM wparam, LPARAM lparam) override;
    LRESULT answer(WPARAM question) const;
    bool on_cover_request(const COPYDATASTRUCT& request);
    void drop_vanished_covers();
    void fit_to_screen();

    void update();
    void show_keyboard();
    void hide_keyboard();
    void fetch_info();
    void take_info(const IMINFO& info);
    SIPINFO state() const;
    void announce_state();

    IInputMethod& method;
    PanelCallback callback;
    PanelBar bar;
    RECT keyboard_rect;
    std::set<HWND> covers;
    SIPINFO announced;
    bool selected = false;
    bool up = true;
    bool showing = false;
    bool telling_method = false;
};

}

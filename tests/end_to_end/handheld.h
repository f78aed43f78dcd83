// A running handheld and its user: a private copy of an installed device, an X server, the input panel,
// and a focused program above the keyboard, a terminal unless asked otherwise. Everything is done with real
// pointer events. Whatever does not come about in time is thrown as an exception that names it.
#pragma once

#include "end_to_end/skin_model.h"
#include "support/line_receiver.h"
#include "support/openbox.h"
#include "support/x_server.h"
#include "support/x_terminal.h"

#include <chrono>
#include <stdexcept>

namespace tarvesk::test {

inline const std::filesystem::path PANEL_PROGRAM = "Windows/input-panel";
inline const std::filesystem::path SETTINGS_PROGRAM = PRODUCT / "Cogwell.exe";

template<typename Condition>
void await(const std::string& what, Condition condition)
{
    if (!wait_until(condition))
        throw std::runtime_error("waited in vain for " + what);
}

void copy_device(const std::filesystem::path& installed, const TestDevice& copy);

enum class Desktop {
    Bare,
    Openbox,
    Rotatable, // Xephyr inside Xvfb.
};

struct HandheldOptions {
    SIZE screen = { 240, 320 };
    int dpi = 96;
    Desktop desktop = Desktop::Bare;
    Receiver receiver = Receiver::Terminal;
};

// How the stylus taps keys: by default each tap at once after the one before, in a single press and
// release; otherwise a tap begins every `between_taps` and holds the key for `held`.
struct Pace {
    std::chrono::milliseconds between_taps { 0 };
    std::chrono::milliseconds held { 0 };
};

class Handheld {
public:
    enum class Direction { Left, Right, Up, Down };

    // Returns once the keyboard is on the screen.
    Handheld(const std::filesystem::path& installed, const HandheldOptions& options);

    const TestDevice& device() const { return device_; }
    XUser& user() { return *user_; }
    // Throws unless the receiver is the terminal.
    XTerminal& terminal();
    LineReceiver& receiver() { return *receiver_; }
    ChildProcess& panel() { return *panel_; }
    SkinModel& skin() { return *skin_; }

    // Starts a program of the device.
    std::unique_ptr<ChildProcess> start(const std::filesystem::path& program) const;

    // The live processes of a program of the device, whoever started them.
    std::vector<pid_t> processes_of(const std::filesystem::path& program) const;

    // For the taps from now on.
    void set_pace(const Pace& pace);

    // Taps the keys where that layout, or the symbol layer, has these characters. Showing the right one is
    // up to the caller. Shift, space and enter are tapped as needed.
    void type(std::u16string_view layout_name, std::u16string_view text);
    void type_symbols(std::u16string_view text);

    void tap_key(std::u16string_view function_key);
    void stroke(Direction direction);
    void tap_settings_key();
    void tap_panel_button();
    void tap_options_entry();

    // Keeps the stylus on the key until `user().release()`.
    void hold(std::u16string_view layout_name, char16_t character);
    // Moves the held stylus onto the key in one step, as a quick mouse does.
    void move_onto(std::u16string_view layout_name, char16_t character);
    RECT await_magnifier();

    // Turns a rotatable screen: "left" or "normal".
    void rotate(const std::string& orientation);

    // Empty while the keyboard is off the screen.
    RECT keyboard_rect();
    RECT bar_rect();

    // Waits until the keyboard is on the screen and fits it.
    void await_keyboard();

private:
    void start_servers();
    void load_skin();
    void start_receiver();
    void tap_on_board(POINT point);
    POINT on_screen(POINT on_board) const;
    POINT key_on_screen(std::u16string_view layout_name, char16_t character);
    void type_from(const std::u16string& plain, const std::u16string& shifted, std::u16string_view text);

    HandheldOptions options;
    TestDevice device_;
    std::optional<XServer> server;
    std::optional<XServer> nested_server;
    std::optional<XUser> user_;
    std::optional<Openbox> window_manager;
    std::optional<SkinModel> skin_;
    std::unique_ptr<ChildProcess> panel_;
    std::optional<XTerminal> terminal_;
    std::unique_ptr<LineReceiver> receiver_;
    RECT board;
    Pace pace;
    std::chrono::steady_clock::time_point next_tap;
};

}

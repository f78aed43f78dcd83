/*
 * Turns typing, strokes and holds into pointer events on a running keyboard. The constructor
 * prepares the device's files before it starts any program, then brings up the servers, the skin
 * model, the panel and the receiver. To tap a character, its index in the layout gives a point
 * from the skin model, and `board` shifts that point to the screen. `board` is refreshed only by
 * await_keyboard(), so a caller that makes the keyboard move or change size must wait for it
 * before the next tap.
 */
#include "end_to_end/handheld.h"

#include "keyboard/model/layout_settings.h"
#include "keyboard/model/zoom_settings.h"
#include "platform/utf8.h"
#include "system/rect.h"

#include <thread>

namespace fs = std::filesystem;

namespace tarvesk::test {

using platform::height_of;
using platform::width_of;

namespace {

// The keyboard times a press by its own clock. When a busy machine keeps it waiting, a stroke must still
// be a stroke, and a tap must not repeat.
void make_timings_forgiving()
{
    // Starts from the device's own settings, so that saving changes only these two.
    ZoomSettings settings;
    settings.stroke_speed = { 1, 1 };
    settings.repeat_delay = static_cast<double>(PATIENCE.count());
    settings.save();
}

KeyboardLayout characters_of(std::u16string_view layout_name, bool shift, bool symbol_layer)
{
    KeyboardLayout characters;
    std::u16string short_name;
    LayoutSettings::load_layout(layout_name, characters, short_name, shift, symbol_layer);
    return characters;
}

std::size_t index_in(const KeyboardLayout& characters, char16_t character)
{
    const std::size_t index = characters.find(character);
    // Thrown here, a character that the layout lacks is named, instead of a wrong key being
    // tapped.
    if (index == KeyboardLayout::npos)
        throw std::runtime_error("no key has " + platform::to_utf8({ &character, 1 }));
    return index;
}

POINT centre_of(const RECT& rect)
{
    return { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 };
}

// Lets the terminal be used like any other receiver. It only borrows the terminal, which Handheld
// declares before `receiver_` and so destroys after it.
class TerminalLines final : public LineReceiver {
public:
    explicit TerminalLines(XTerminal& terminal)
        : terminal(terminal)
    {
    }

    XId window() const override { return terminal.window(); }
    std::string next_line() override { return terminal.next_line(); }

private:
    XTerminal& terminal;
};

}

void copy_device(const fs::path& installed, const TestDevice& copy)
{
    // Where both folders have a file, the installed one wins.
    fs::copy(installed, copy.folder(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

Handheld::Handheld(const fs::path& installed, const HandheldOptions& options)
    : options(options)
{
    // The copy comes before the timings are saved, as it would overwrite them otherwise. Both come
    // before the panel starts.
    copy_device(installed, device_);
    make_timings_forgiving();
    start_servers();
    load_skin();
    panel_ = start(PANEL_PROGRAM);
    if (options.receiver == Receiver::Terminal)
        terminal_.emplace(user(), device_, options.dpi);
    // Sets `board`, whose top edge start_receiver() needs for the room above the keyboard.
    await_keyboard();
    start_receiver();
}

// The terminal is made to fit once the keyboard is up. The other programs are started only then, with the
// room that it leaves them, since a window that came later would lie over it.
void Handheld::start_receiver()
{
    const RECT room = { 0, 0, user().screen().right, board.top };
    if (terminal_) {
        user().place(terminal_->window(), room);
        receiver_ = std::make_unique<TerminalLines>(*terminal_);
        return;
    }
    // The qualified name is needed because the member function of the same name hides the free
    // one.
    receiver_ = tarvesk::test::start_receiver(options.receiver, user(), device_, { room.right, room.bottom });
    const RECT taken = user().rect_of(receiver_->window());
    // A window that reached below this room would cover keys and catch their taps.
    if (taken.right > room.right || taken.bottom > room.bottom)
        throw std::runtime_error(std::string(name_of(options.receiver)) + " does not fit above the keyboard");
}

XTerminal& Handheld::terminal()
{
    if (!terminal_)
        throw std::logic_error("the handheld types into " + std::string(name_of(options.receiver)));
    return *terminal_;
}

void Handheld::start_servers()
{
    const auto [width, height] = options.screen;
    if (options.desktop == Desktop::Rotatable) {
        // The outer screen is a square of the longer side, so the nested one fits whichever way it
        // is turned: 240 by 320 gets 320 by 320.
        server.emplace(std::max(width, height), std::max(width, height));
        nested_server.emplace(std::vector<std::string> {
            "Xephyr", "-screen", std::to_string(width) + "x" + std::to_string(height) });
    } else {
        server.emplace(width, height);
    }
    user_.emplace();

    if (options.desktop == Desktop::Openbox)
        window_manager.emplace();
}

void Handheld::load_skin()
{
    const RECT screen = user().screen();
    // Replaces the previous model, since the places of the keys depend on the screen's size.
    skin_.emplace(SIZE { screen.right, screen.bottom }, options.dpi);
}

std::unique_ptr<ChildProcess> Handheld::start(const fs::path& program) const
{
    // The program gets the same dpi as the skin model; otherwise the computed points would miss
    // its keys.
    return std::make_unique<ChildProcess>(std::vector<std::string> { device_.folder() / program },
        ChildProcess::Environment { { "TARVESK_DPI", std::to_string(options.dpi) }, { "LC_ALL", "C.UTF-8" },
            { "LANGUAGE", "" }, { "TARVESK_PLATFORM_TYPE", "" } });
}

std::vector<pid_t> Handheld::processes_of(const fs::path& program) const
{
    // The links in /proc lead to resolved paths, so the wanted path is resolved too. This throws
    // if the program does not exist.
    const fs::path wanted = fs::canonical(device_.folder() / program);
    std::vector<pid_t> found;
    for (const fs::directory_entry& process : fs::directory_iterator("/proc")) {
        std::error_code not_readable;
        // Entries that are no process, or that may not be read, give an empty path, which never
        // matches.
        if (fs::read_symlink(process.path() / "exe", not_readable) == wanted)
            found.push_back(std::stoi(process.path().filename()));
    }
    return found;
}

void Handheld::type(std::u16string_view layout_name, std::u16string_view text)
{
    type_from(characters_of(layout_name, false, false), characters_of(layout_name, true, false), text);
}

// Shift locks in the symbol layer, so only its lower level is within reach here.
void Handheld::type_symbols(std::u16string_view text)
{
    type_from(characters_of({}, false, true), {}, text);
}

void Handheld::type_from(const std::u16string& plain, const std::u16string& shifted, std::u16string_view text)
{
    for (const char16_t character : text) {
        // These two have function keys of their own and are not looked up in the layout.
        if (character == u' ' || character == u'\n') {
            tap_key(character == u' ' ? u"space" : u"enter");
            continue;
        }
        // Shift is tapped anew for each character that needs it, which relies on it applying to
        // one character only: "Hi" taps shift, h, i. A character found in both states is typed
        // without shift. If neither state has it, index_in() throws.
        const bool needs_shift = plain.find(character) == std::u16string::npos;
        if (needs_shift)
            tap_key(u"shift");
        tap_on_board(skin().character_key(index_in(needs_shift ? shifted : plain, character)));
    }
}

void Handheld::tap_key(std::u16string_view function_key)
{
    tap_on_board(skin().function_key(function_key));
}

void Handheld::stroke(Direction direction)
{
    const POINT centre = centre_of(board);
    // The bracket is 1, -1 or 0. On a board 240 wide a stroke to the right has a dx of 80 and runs
    // from 40 to 200, two thirds of the width around the centre.
    const int dx = width_of(board) / 3 * ((direction == Direction::Right) - (direction == Direction::Left));
    const int dy = height_of(board) / 3 * ((direction == Direction::Down) - (direction == Direction::Up));
    user().drag({ centre.x - dx, centre.y - dy }, { centre.x + dx, centre.y + dy });
}

void Handheld::tap_settings_key()
{
    tap_on_board(skin().character_key(ZoomSettings().settings_id));
}

void Handheld::tap_panel_button()
{
    user().tap(centre_of(bar_rect()));
}

void Handheld::tap_options_entry()
{
    const RECT bar = bar_rect();
    // Aims half the bar's height in from its right end, the middle of a square there.
    user().tap({ bar.right - height_of(bar) / 2, centre_of(bar).y });
}

void Handheld::hold(std::u16string_view layout_name, char16_t character)
{
    user().press(key_on_screen(layout_name, character));
}

void Handheld::move_onto(std::u16string_view layout_name, char16_t character)
{
    user().move(key_on_screen(layout_name, character));
}

POINT Handheld::key_on_screen(std::u16string_view layout_name, char16_t character)
{
    // Only the unshifted letters are searched, so a capital throws.
    return on_screen(skin().character_key(index_in(characters_of(layout_name, false, false), character)));
}

RECT Handheld::await_magnifier()
{
    XId magnifier = 0;
    await("the magnifier", [&] {
        // Finds a popup only if it covers the point just above the middle of the board's top edge.
        magnifier = user().popup_at({ centre_of(board).x, board.top - 1 });
        return magnifier != 0;
    });
    return user().rect_of(magnifier);
}

void Handheld::rotate(const std::string& orientation)
{
    ChildProcess xrandr({ "xrandr", "-o", orientation });
    if (xrandr.wait() != 0)
        throw std::runtime_error("cannot rotate the screen: " + xrandr.errors());
    // Waits for xrandr to end first, so that the new screen size is read. `board` still holds the
    // old place until await_keyboard() is called.
    load_skin();
}

RECT Handheld::keyboard_rect()
{
    return user().rect_of(user().visible_window("Input panel"));
}

RECT Handheld::bar_rect()
{
    return user().rect_of(user().visible_window("Input panel bar"));
}

void Handheld::await_keyboard()
{
    await("the keyboard", [&] {
        // A panel that has ended cannot show a keyboard any more, so its errors are reported at
        // once instead of a timeout.
        if (!panel().is_running())
            throw std::runtime_error("the panel has ended: " + panel().errors());
        // Stored on every try, so on return `board` is the very rectangle that passed the checks.
        // The size must match the skin, the board must be centred, and the bar must fill the rest
        // of the screen below it. A hidden keyboard has an empty rectangle and keeps the wait
        // going.
        board = keyboard_rect();
        const RECT screen = user().screen();
        return SIZE { width_of(board), height_of(board) } == skin().board_size()
            && centre_of(board).x == centre_of(screen).x
            && bar_rect() == RECT { board.left, board.bottom, board.right, screen.bottom };
    });
}

void Handheld::set_pace(const Pace& pace)
{
    // `next_tap` stays as it is, so the first tap after a change still waits for the time set by
    // the old pace.
    this->pace = pace;
}

// A tap that is late starts the next one late too, so that taps never come closer than the pace.
void Handheld::tap_on_board(POINT point)
{
    const auto start = std::max(next_tap, std::chrono::steady_clock::now());
    std::this_thread::sleep_until(start);
    // Counted from the start of the tap, so the time that the key is held is part of the interval.
    // With 100 ms between taps, one due at 100 that starts at 130 puts the next at 230.
    next_tap = start + pace.between_taps;
    if (pace.held == std::chrono::milliseconds::zero()) {
        user().tap(on_screen(point));
        return;
    }
    user().press(on_screen(point));
    std::this_thread::sleep_for(pace.held);
    user().release();
}

POINT Handheld::on_screen(POINT on_board) const
{
    return { board.left + on_board.x, board.top + on_board.y };
}

}

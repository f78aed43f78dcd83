/*
 * Starts an xterm whose shell copies typed lines to a file in the device folder, from which
 * next_line takes them one at a time.
 */
#include "support/x_terminal.h"

#include <stdexcept>

namespace tarvesk::test {

namespace {

constexpr const char* TITLE = "Terminal";
constexpr const char* RECORD = "typed.txt";

}

// The background is a colour that RGB565 holds exactly, so the magnifier leaves no trace of its outline.
XTerminal::XTerminal(XUser& user, const TestDevice& device, int dpi)
    : device(device)
    , process({ "xterm", "-title", TITLE, "-fa", "DejaVu Sans Mono:pixelsize=" + std::to_string(dpi / 8),
                  "-bg", "#f7f7e7", "-fg", "#182028", "-b", "8", "-bw", "0", "-geometry", "24x8+0+0", "-e",
                  "sh", "-c", "stty -isig iutf8 && exec cat >\"$0\"", device.folder() / RECORD },
          { { "LC_ALL", "C.UTF-8" } })
{
    // The shell creates the record only after stty has succeeded, so its existence shows that the
    // terminal is set up.
    const auto has_focus = [&] {
        window_ = user.visible_window(TITLE);
        if (!window_ || !device.exists(RECORD))
            return false;
        user.set_focus(window_);
        return user.focus() == window_;
    };
    if (!wait_until(has_focus))
        throw std::runtime_error("xterm did not start: " + process.errors());
}

std::string XTerminal::next_line()
{
    std::string unread;
    const auto has_line = [&] {
        unread = device.read_bytes(RECORD).substr(bytes_read);
        return unread.find('\n') != std::string::npos;
    };
    if (!wait_until(has_line))
        throw std::runtime_error("the terminal received no line");
    unread.erase(unread.find('\n'));
    // Counts the newline too, so the next call starts right after it; further lines already in the
    // record wait there.
    bytes_read += unread.size() + 1;
    return unread;
}

}

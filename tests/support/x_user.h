// Somebody sitting at the X server that DISPLAY names: a hand on the pointer and the keys, and an eye on
// the screen.
#pragma once

#include "platform/types.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

struct _XDisplay; // NOLINT(bugprone-reserved-identifier): Xlib's own name for it.

namespace tarvesk::test {

using XId = unsigned long;

class XUser {
public:
    // Throws when there is no server.
    XUser();
    ~XUser();
    XUser(const XUser&) = delete;
    XUser& operator=(const XUser&) = delete;

    _XDisplay* connection() const { return display; }

    // The events of one call reach the server together, so no load can stretch a tap into a long press.
    void press(POINT point);
    void move(POINT point);
    void release();
    void drag(POINT from, POINT to);
    void tap(POINT point);
    void hit_key(XId keysym);

    // 0 unless a window of that title is on the screen.
    XId visible_window(std::string_view title) const;
    XId visible_window_titled(std::string_view title_prefix) const;

    // The title in UTF-8, as the program gave it to window managers.
    std::string title_of(XId window) const;
    bool is_visible(XId window) const;
    RECT rect_of(XId window) const;
    void place(XId window, const RECT& rect);

    // 0 unless the topmost window at the point is one that window managers leave alone.
    XId popup_at(POINT point) const;

    XId focus() const;
    void set_focus(XId window);

    bool is_any_key_down() const;
    std::vector<XId> keymap() const;

    RECT screen() const;

    // RGB565, row by row.
    std::vector<std::uint16_t> pixels(const RECT& area) const;
    void save_screenshot(const std::filesystem::path& png_file) const;

private:
    XId find_below(XId parent, std::string_view title, bool whole_title) const;
    std::vector<std::uint32_t> colors(const RECT& area) const;
    void queue_move(POINT point);
    void queue_press(POINT point);

    _XDisplay* display;
};

}

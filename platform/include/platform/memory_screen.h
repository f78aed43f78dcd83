// The screen that tests run on: a framebuffer, injected stylus and key events, and a clock that moves
// only when it is told to.
#pragma once

#include "platform/types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// While one of these lives, it is the process's screen and the source of GetTickCount. Sleep, and a
// GetMessage that has to wait, move its clock on instead of sleeping. Its end destroys the remaining
// windows and empties the queue.
class PLATFORM_API MemoryScreen {
public:
    // One call of keybd_event.
    struct SentKey {
        BYTE virtual_key;
        bool down;

        bool operator==(const SentKey&) const = default;
    };

    explicit MemoryScreen(int width = 240, int height = 320, int dpi = 96);
    ~MemoryScreen();
    MemoryScreen(const MemoryScreen&) = delete;
    MemoryScreen& operator=(const MemoryScreen&) = delete;

    // Changes the size, as a rotation does, and tells the top-level windows.
    void resize(int width, int height);

    // Colours what lies below all windows.
    void fill_desktop(const RECT& area, std::uint16_t color);

    // What the user sees, in RGB565; `pixels` gives the whole screen row by row.
    std::uint16_t pixel(int x, int y) const;
    std::vector<std::uint16_t> pixels() const;

    // Input in screen coordinates. It is only queued: a message loop or `dispatch_messages` delivers it.
    void stylus_down(POINT point);
    void stylus_move(POINT point);
    void stylus_up(POINT point);
    void key_down(BYTE virtual_key, WCHAR character = 0);
    void key_up(BYTE virtual_key);

    // Runs the message loop until nothing is waiting, without moving the clock.
    void dispatch_messages();

    // Moves the clock on, delivering each timer and scheduled action at its own time.
    void advance(DWORD milliseconds);

    // Runs the action once the clock has moved on by that much. This is how a test drives code that
    // runs a message loop of its own.
    void schedule(DWORD milliseconds, std::function<void()> action);

    void set_tick_count(DWORD ticks);

    // What the process has typed. The window with the focus receives it as well.
    const std::vector<SentKey>& sent_keys() const;
    const std::u16string& sent_characters() const;

private:
    class Port;
    std::unique_ptr<Port> port;
};

}

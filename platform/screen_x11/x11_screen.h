// The screen for real use: an X display, with or without a window manager.
#pragma once

#include "screen_x11/key_injector.h"
#include "screen_x11/key_translator.h"
#include "screen_x11/x11_frame.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace platform {

// The limit of a wait that ends when the time left is up. A caller held up at its deadline has less than
// nothing left, and must get no time rather than a wait of weeks.
inline DWORD wait_limit(std::chrono::milliseconds time_left)
{
    return static_cast<DWORD>(
        std::clamp<std::chrono::milliseconds::rep>(time_left.count(), 0, std::numeric_limits<DWORD>::max()));
}

class X11Screen final : public Screen {
public:
    // Throws std::runtime_error when DISPLAY names no usable display.
    X11Screen();

    // May be called from a signal handler.
    void request_termination();

    SIZE size() const override { return size_; }
    int dpi() const override { return dpi_; }
    std::unique_ptr<Frame> create_frame(const FrameDescription& description) override;
    void read(const RECT& area, std::uint16_t* pixels, std::ptrdiff_t stride) override;
    void report_events() override;
    void wait(std::optional<DWORD> limit) override;
    void wake() override { connection.wake(); }
    void send_key(BYTE virtual_key, bool down) override;
    void send_character(char16_t character) override;
    std::optional<std::u16string> why_keys_cannot_be_sent() override;
    Peers* peers() override { return &peers_; }

private:
    KeyInjector* injector();

    void on_event(XEvent& event);
    void on_frame_event(const X11Frame& frame, XEvent& event);
    void on_root_event(const XEvent& event);
    void on_focus_changed();

    Connection connection;
    PixelTransfer transfer;
    FrameSet frames;
    X11Peers peers_;
    KeyTranslator keys;
    std::optional<KeyInjector> injector_;
    Cursor arrow;
    SIZE size_;
    int dpi_;
    std::atomic<bool> termination_requested = false;
};

}

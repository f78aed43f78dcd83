// What the window manager needs of a screen. It keeps the windows and their pixels itself; a screen shows
// the top-level ones and reports back through "windows/screen_events.h".
#pragma once

#include "drawing/bitmap.h"
#include "platform/messages.h"
#include "windows/pixel_buffer.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

constexpr int DEFAULT_DPI = 96;

// A window never covers one of a later layer.
enum class Layer { Ordinary, FullScreen, Topmost };

// A top-level window as the screen sees it.
class Frame {
public:
    virtual ~Frame() = default;

    // The picture has been replaced: the frame now lies on its area, and is hidden if that is empty.
    virtual void follow_picture() = 0;

    // An area of the picture has changed.
    virtual void present(const RECT& area) = 0;

    // Puts the frame above the others of that layer.
    virtual void raise(Layer layer) = 0;

    virtual void take_focus() = 0;
    virtual void set_title(std::u16string_view title) = 0;
};

struct FrameDescription {
    HWND window;
    std::u16string_view class_name;
    const Bitmap* icon; // May be null.
    const PixelBuffer& picture; // Outlives the frame, and never reaches beyond the screen.
};

// The top-level windows of the device's other processes.
class Peers {
public:
    struct Names {
        std::u16string class_name;
        std::u16string title;
    };

    // Set in the handle of every such window, and in no other.
    static constexpr std::uintptr_t HANDLE_MARK = ~(~std::uintptr_t {} >> 1);

    virtual ~Peers() = default;

    virtual std::vector<HWND> windows() = 0;

    // Nothing once the window has gone.
    virtual std::optional<Names> names_of(HWND window) = 0;

    // Any thread may post.
    virtual bool post(const MSG& message) = 0;
    virtual LRESULT send(const MSG& message) = 0;
};

class Screen {
public:
    virtual ~Screen() = default;

    virtual SIZE size() const = 0;
    virtual int dpi() const = 0;

    // The frame starts hidden.
    virtual std::unique_ptr<Frame> create_frame(const FrameDescription& description) = 0;

    // What the user sees in an area within the screen. The stride counts pixels.
    virtual void read(const RECT& area, std::uint16_t* pixels, std::ptrdiff_t stride) = 0;

    // Reports what has happened since the last call. Window procedures may run meanwhile.
    virtual void report_events() = 0;

    // Returns when there may be something to report, when the time is up, or after `wake`, which any thread
    // may call, also ahead of the wait.
    virtual void wait(std::optional<DWORD> milliseconds) = 0;
    virtual void wake() = 0;

    // Type into whichever program has the focus.
    virtual void send_key(BYTE virtual_key, bool down) = 0;
    virtual void send_character(char16_t character) = 0;

    // Why what is sent reaches no program, for the user to read; nothing when keys can be sent.
    virtual std::optional<std::u16string> why_keys_cannot_be_sent() = 0;

    // Null on a screen that no other process shares.
    virtual Peers* peers() = 0;
};

}

// A top-level window as an X window. Its picture is the window's background, so the server repaints it
// without asking. Topmost frames bypass the window manager; the others ask it for their exact place and no
// decoration.
#pragma once

#include "screen_x11/frame_set.h"
#include "screen_x11/pixel_transfer.h"
#include "screen_x11/x11_peers.h"

namespace platform {

class X11Frame final : public Frame {
public:
    // What all frames share. It outlives them.
    struct Services {
        Connection& connection;
        const PixelTransfer& pixels;
        FrameSet& frames;
        X11Peers& peers;
        Cursor cursor;
    };

    X11Frame(const Services& services, const FrameDescription& description);
    ~X11Frame() override;
    X11Frame(const X11Frame&) = delete;
    X11Frame& operator=(const X11Frame&) = delete;

    HWND window() const { return window_; }
    XWindow x_window() const { return x_window_; }
    Layer layer() const { return layer_; }
    bool is_shown() const { return !is_empty(area); }

    // Where the program believes the frame to be, even if a window manager has put it elsewhere.
    POINT origin() const { return { picture.area().left, picture.area().top }; }

    void follow_picture() override;
    void present(const RECT& changed) override;
    void raise(Layer layer) override;
    void take_focus() override;
    void set_title(std::u16string_view title) override;

private:
    Display* display() const { return services.connection.display(); }

    void introduce_to_window_manager(const Bitmap* icon);
    void replace_background();
    void place();
    void map();
    void unmap();
    void drop_background();
    bool is_in_place() const;

    Services services;
    HWND window_;
    std::u16string class_name;
    const PixelBuffer& picture;
    XWindow x_window_ = None;
    Pixmap background = None;
    RECT area; // Where the X window is shown.
    Layer layer_ = Layer::Ordinary;
};

}

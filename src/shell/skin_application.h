// The application object of a program with a skinned full-screen window. It keeps the stack of shown
// containers, the roots of forms and menus, gives the top one the input, and draws it with the transitions
// and the dimming between them.
#pragma once

#include "graphics/transition.h"
#include "shell/application_listener.h"
#include "shell/frame_time_overlay.h"
#include "shell/game_base.h"
#include "ui/pointer_event.h"
#include "ui/widget_host.h"
#include "ui/widget_types.h"

namespace tarvesk {

class SkinApplication final : public Singleton<SkinApplication>, public WidgetHost {
public:
    explicit SkinApplication(std::u16string_view name);
    ~SkinApplication();

    // The listener must stay alive until it is replaced. Without one, the defaults answer.
    void set_listener(ApplicationListener* listener) { listener_ = listener; }
    bool has_listener() const { return listener_ != nullptr; }
    ApplicationListener& listener() { return listener_ ? *listener_ : default_listener; }

    // The window. GameBase describes these.

    GameBase& game() const { return *game_; }
    void run() { game_->run_message_loop(); }
    void quit() { PostQuitMessage(0); }
    void pause() { game_->pause(); }
    void bring_to_front() { game_->bring_to_front(); }
    void set_show_taskbar(bool show) { game_->set_show_taskbar(show); }
    void set_orientation(int orientation) { game_->set_orientation(orientation); }
    void set_gx_input(bool on) { game_->set_gx_input(on); }
    void snapshot_screen() { game_->snapshot_screen(); }
    ScreenInfo work_area() const override { return game_->work_area(); }
    EditWidget* focused_edit() const override { return game_->focused_edit(); }
    void set_focus_edit(EditWidget* edit) override { game_->set_focus_edit(edit); }
    void move_edit_overlay(EditWidget& edit) override { game_->move_edit_overlay(edit); }
    IntPair work_size() const;

    // The stack. It does not own the roots, so one must be closed before it is destroyed.

    void show_container(RootWidget& root, bool popup) override;

    // False when the root is not on the stack.
    bool close_container(RootWidget& root) override;

    void fit_container(RootWidget& root) override;
    bool has_containers() const { return !containers.empty(); }

    // Makes a picture the background of popups.
    void set_snapshot(const HalSurface& picture);

    // Frames.

    void update(double dt);
    void request_redraw() { redraw = true; }

    // With `include_last`, also true for one frame after the last one that was needed.
    bool needs_redraw(bool include_last) const;

    void render(SurfaceRegion& region);

    // Input for the top container. Without one it counts as consumed.

    void route_pointer_move(const PointerEvent& event);
    bool route_pointer_button(const PointerEvent& event);
    bool route_key(const KeyEvent& event);
    bool route_text(std::u16string_view text);

private:
    struct ContainerEntry {
        RootWidget* root;
        bool popup;
    };

    static constexpr int FULL_BRIGHTNESS = 256;

    RootWidget* top() const { return containers.empty() ? nullptr : containers.back().root; }
    RootWidget* find_top_non_popup() const;
    void snapshot_container(RootWidget& root);
    void cover_with_popup(RootWidget& popup);
    void cover_with_screen(RootWidget& screen);
    void uncover_from_popup(RootWidget& popup);
    void uncover_from_screen(RootWidget& screen);
    void start_transition(RootWidget& screen, int direction);

    void clear(SurfaceRegion& region) const;
    void draw_popup_background(SurfaceRegion& region);
    void fade_toward(SurfaceRegion& region, int brightness);

    WidgetTypes widget_types;
    Rgba clear_color;
    ApplicationListener default_listener;
    ApplicationListener* listener_ = nullptr;

    std::vector<ContainerEntry> containers; // The top one last.
    RenderSurface snapshot; // What lies below a popup, and where a transition starts.
    int fade_alpha = FULL_BRIGHTNESS;
    std::unique_ptr<Transition> transition;
    bool redraw = true;
    bool last_dirty = true;

    // After all that its window's first messages may ask about.
    std::unique_ptr<GameBase> game_;
    FrameTimeOverlay frame_time_overlay;
};

}

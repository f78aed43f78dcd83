// Animates the change from one picture to another.
#pragma once

#include "graphics/render_surface.h"

#include <memory>
#include <string_view>

namespace tarvesk {

class Transition {
public:
    static constexpr int FORWARD = 1;
    static constexpr int BACKWARD = -1;

    virtual ~Transition() = default;

    // A new, idle transition of the same kind.
    virtual std::unique_ptr<Transition> clone() const = 0;

    // Takes the pixels of both surfaces and leaves them empty; either may be null. Played backward, the
    // transition starts at `to`.
    virtual void start(RenderSurface* from, int direction, RenderSurface* to);

    // Draws the present picture with its top-left corner at `pos`. It need not cover the background.
    virtual void draw(SurfaceRegion& region, IntPair pos) = 0;

    // Advances by `dt` seconds. At its end the transition stops and frees both pictures.
    void update(double dt);

    // FORWARD, BACKWARD, or 0 while idle.
    int direction() const { return direction_; }
    bool is_running() const { return direction_ != 0; }

    // Plays back from where it is.
    void reverse() { direction_ = -direction_; }

    // 0 shows the "from" picture and 1 the "to" picture.
    double progress() const { return progress_; }

    // Replaces the operator that draws the "to" picture, a keyed copy at first.
    void set_op(std::unique_ptr<SpanOp> op) { op_ = std::move(op); }

protected:
    static constexpr double QUICK = 1.0; // Takes a fifth of a second.
    static constexpr double SLOW = 0.5;

    explicit Transition(double speed);

    const RenderSurface& from_view() const { return from_view_; }
    const RenderSurface& to_view() const { return to_view_; }
    const SpanOp& op() const { return *op_; }

private:
    void free_views();

    int direction_ = 0;
    double progress_ = 0.0;
    double speed;
    RenderSurface from_view_;
    RenderSurface to_view_;
    std::unique_ptr<SpanOp> op_;
};

// Knows "scale", "pop", "right", "bottom", "left", "top" and "flip"; null for any other name.
std::unique_ptr<Transition> create_transition(std::u16string_view name);

}

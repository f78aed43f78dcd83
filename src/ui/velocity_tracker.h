// Follows the stylus: whether it is down, whether it has left the place of the press, and how fast it moves.
#pragma once

#include "ui/pointer_event.h"

#include <deque>

namespace tarvesk {

class VelocityTracker {
public:
    // A press starts anew; a release is the last sample.
    void on_pointer(const PointerEvent& event);

    // Movement counts only once the stylus has left a small box around the press.
    void add_sample(const PointerEvent& event);

    void tick(double dt);

    // From the last sample but one to the last.
    IntPair last_delta() const;

    // Pixels per second over the last quarter of a second, with the sign reversed.
    double vx() const { return vx_; }
    double vy() const { return vy_; }

    // How long the stylus has rested where it was pressed; negative once it has moved away.
    double hold_time() const { return hold_time_; }

    const PointerEvent& start() const { return start_; }
    bool held() const { return held_; }

private:
    static constexpr double MOVED_AWAY = -1.0;

    void update_velocity();

    double vx_ = 0.0;
    double vy_ = 0.0;
    double hold_time_ = MOVED_AWAY;
    PointerEvent start_;
    std::deque<PointerEvent> samples;
    bool held_ = false;
};

}

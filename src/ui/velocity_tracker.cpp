/*
 * Turns pointer events into a speed and a hold time. A press resets both and starts the queue;
 * later samples are ignored until one lies 10 pixels or more from the press on either axis. From
 * then on each is queued, and the speed is taken between the oldest and newest.
 */
#include "ui/velocity_tracker.h"

#include <cstdint>
#include <cstdlib>

namespace tarvesk {

namespace {

constexpr int RESTING_DISTANCE = 10;
constexpr size_t MOST_SAMPLES = 25;

// In milliseconds. A shorter span is too uncertain to give a speed.
constexpr int LONGEST_SPAN = 250;
constexpr int SHORTEST_SPAN = 50;

int time_between(const PointerEvent& earlier, const PointerEvent& later)
{
    return static_cast<int>(later.time - earlier.time);
}

double speed_of(int distance, int milliseconds)
{
    if (milliseconds < SHORTEST_SPAN)
        return 0.0;
    const std::int64_t whole_pixels = std::int64_t { distance } * 1000 / milliseconds;
    return static_cast<double>(whole_pixels);
}

}

void VelocityTracker::on_pointer(const PointerEvent& event)
{
    if (event.down) {
        start_ = event;
        hold_time_ = vx_ = vy_ = 0.0;
        samples = { event };
    } else {
        add_sample(event);
    }
    held_ = event.down;
}

void VelocityTracker::add_sample(const PointerEvent& event)
{
    const auto rests = [&](Axis axis) {
        return std::abs(std::int64_t { event.point()[axis] } - start_.point()[axis]) < RESTING_DISTANCE;
    };
    // Once the stylus has left, samples back inside the box count too.
    if (hold_time_ != MOVED_AWAY && rests(Axis::X) && rests(Axis::Y))
        return;

    hold_time_ = MOVED_AWAY;
    samples.push_back(event);
    // The new sample is 0 ms from itself, so the queue never runs empty.
    while (samples.size() > MOST_SAMPLES || time_between(samples.front(), event) > LONGEST_SPAN)
        samples.pop_front();
    update_velocity();
}

void VelocityTracker::update_velocity()
{
    const int span = time_between(samples.front(), samples.back());
    // Oldest minus newest: y going from 100 to 70 in 100 ms gives vy_ = 300.
    const IntPair distance = samples.front().point() - samples.back().point();
    vx_ = speed_of(distance.x, span);
    vy_ = speed_of(distance.y, span);
}

void VelocityTracker::tick(double dt)
{
    // Adding to the negative mark would turn it back into a hold time.
    if (held_ && hold_time_ >= 0)
        hold_time_ += dt;
}

IntPair VelocityTracker::last_delta() const
{
    if (samples.size() < 2)
        return {};
    return samples.back().point() - samples[samples.size() - 2].point();
}

}

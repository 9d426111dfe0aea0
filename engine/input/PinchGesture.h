#pragma once
// A two-finger pinch recogniser. Registered with the input system, it is updated at the end
// of every input step with the fingers that are down (in the order they touched) and follows
// the first two.
//
// Distances are fractions of the screen's larger side, so a pinch across the whole screen
// is about 1 whatever the resolution. The gesture begins once the fingers' distance has
// changed by `threshold` of the distance they started at; what moved before that is not
// reported. While it runs, distanceDelta() is the change of the distance in this update
// (positive when the fingers spread) and scale() the distance over the one it began at.
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"

namespace Engine {

class PinchGesture {
public:
    enum class State { Idle, Possible, Began, Changed, Ended };

    explicit PinchGesture(float threshold = 0.15f) : threshold(threshold) {}

    float threshold;

    State state() const { return state_; }
    bool IsActive() const { return state_ == State::Began || state_ == State::Changed; }
    float distanceDelta() const { return distanceDelta_; }
    float scale() const { return scale_; }
    // The distance now over the distance at the previous update (1 when not running).
    float deltaScale() const { return deltaScale_; }
    Vec2 centre() const { return centre_; }  // screen pixels, y up

    // Raised on every state change (Possible, Began, Ended, Idle) and on each Changed update.
    Event<PinchGesture&> onStateChanged;

    // Called by the input system; screenSize is the larger side of the screen in pixels.
    void Update(const std::vector<Vec2>& fingers, float screenSize);

private:
    void SetState(State s);

    State state_ = State::Idle;
    float startDistance_ = 0;  // where the fingers were when the second one touched
    float beganDistance_ = 0;  // where the gesture began
    float lastDistance_ = 0;
    float distanceDelta_ = 0;
    float scale_ = 1;
    float deltaScale_ = 1;
    Vec2 centre_;
};

}  // namespace Engine

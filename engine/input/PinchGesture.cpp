/*
 * Turns the distance between exactly two fingers into a gesture through a small state machine:
 * Idle, Possible, Began, Changed, Ended. Update writes the measurements first and calls SetState
 * last, so listeners read values that match the state they are told of.
 */
#include "engine/input/PinchGesture.h"

#include <cmath>

namespace Engine {

void PinchGesture::SetState(State s) {
    state_ = s;
    onStateChanged.Invoke(*this);
}

void PinchGesture::Update(const std::vector<Vec2>& fingers, float screenSize) {
    distanceDelta_ = 0;
    deltaScale_ = 1;
    const float unit = screenSize > 0 ? screenSize : 1.0f;

    if (fingers.size() != 2) {
        // A lifted finger or a third one ends a running gesture at once; Idle follows on the next
        // update unless two fingers are down again.
        if (IsActive()) {
            scale_ = 1;
            SetState(State::Ended);
        } else if (state_ == State::Possible || state_ == State::Ended) {
            scale_ = 1;
            SetState(State::Idle);
        }
        return;
    }

    const float distance = Vec2::Distance(fingers[0], fingers[1]) / unit;
    centre_ = (fingers[0] + fingers[1]) * 0.5f;
    switch (state_) {
        case State::Idle:
        case State::Ended:
            startDistance_ = lastDistance_ = distance;
            scale_ = 1;
            SetState(State::Possible);
            break;
        case State::Possible: {
            // Fingers that land on one spot give no ratio: measure the change absolutely then.
            const float change = startDistance_ > 1e-4f ? std::abs(distance / startDistance_ - 1.0f)
                                                        : std::abs(distance - startDistance_);
            // With threshold 0.15 and a start of 0.20, the pinch begins at about 0.23 or 0.17, and
            // scale counts from there.
            if (change >= threshold) {
                beganDistance_ = lastDistance_ = distance;
                scale_ = 1;
                SetState(State::Began);
            }
            break;
        }
        case State::Began:
        case State::Changed:
            if (distance != lastDistance_) {
                distanceDelta_ = distance - lastDistance_;
                deltaScale_ = lastDistance_ > 1e-6f ? distance / lastDistance_ : 1.0f;
                scale_ = beganDistance_ > 1e-6f ? distance / beganDistance_ : 1.0f;
                lastDistance_ = distance;
                SetState(State::Changed);
            }
            break;
    }
}

}  // namespace Engine

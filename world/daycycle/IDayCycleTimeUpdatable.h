#pragma once

namespace Game {

// A listener of the day clock: told the ratio of the day (0 to 1) at every clock notification.
class IDayCycleTimeUpdatable {
public:
    virtual ~IDayCycleTimeUpdatable() = default;
    virtual void UpdateTime(float timeRatio) = 0;
};

}  // namespace Game

#pragma once
// The one clock of the game, stepped by the frame loop. Nothing reads the wall clock but the loop.
#include <cstdint>

namespace Engine {

struct Clock {
    double time = 0;          // scaled game time in seconds
    double unscaledTime = 0;  // real time stepped by the loop
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;

    void Advance(float dt) {
        unscaledDeltaTime = dt;
        deltaTime = dt * timeScale;
        unscaledTime += dt;
        time += deltaTime;
        ++frameCount;
    }
};

// Static view of the current world's clock.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::int64_t frameCount();
};

}  // namespace Engine

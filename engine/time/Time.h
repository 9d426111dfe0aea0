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

    // The moment a wait measures from. Inside a call the scheduler runs for a wait that ended
    // at due time D (or a routine resumed after one), that is D, not the frame's later time:
    // chained waits then add up exactly instead of each losing the rest of a frame.
    double Now(bool unscaled) const {
        if (unscaled) return pinnedUnscaled_ >= 0 ? pinnedUnscaled_ : unscaledTime;
        return pinned_ >= 0 ? pinned_ : time;
    }

    // Holds Now() at a moment for as long as it lives (nests).
    class Pin {
    public:
        Pin(Clock& clock, bool unscaled, double moment)
            : clock_(clock), unscaled_(unscaled), saved_(unscaled ? clock.pinnedUnscaled_ : clock.pinned_) {
            (unscaled ? clock.pinnedUnscaled_ : clock.pinned_) = moment;
        }
        ~Pin() { (unscaled_ ? clock_.pinnedUnscaled_ : clock_.pinned_) = saved_; }
        Pin(const Pin&) = delete;
        Pin& operator=(const Pin&) = delete;

    private:
        Clock& clock_;
        bool unscaled_;
        double saved_;
    };

private:
    double pinned_ = -1;  // negative: not pinned
    double pinnedUnscaled_ = -1;
};

// Static view of the current clock (the running world's).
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

#pragma once
// Raises onExecute over and over: at the start (unless waitForFirstExecution), then every
// waitTimeBetweenExecutions seconds of game time, counted in whole frames (the first frame at
// or past the wait raises it; the time beyond is dropped, so the event never runs twice in one
// frame). A positive startDelay postpones the start.
#include "engine/base/Event.h"
#include "engine/object/Component.h"

namespace Game::Utils {

class LoopEvent : public Engine::Component {
public:
    bool startOnCreation = true;
    float startDelay = 0;
    float waitTimeBetweenExecutions = 0;
    bool waitForFirstExecution = false;
    Engine::Event<> onExecute;
    bool isActive = false;
    float currentTime = 0;  // seconds since the last execution

    void Awake() override;
    void Update() override;

    // Starts now, or after startDelay. The delayed start is kept by the game clock, not by
    // this object: it still comes after the object was deactivated, and does nothing once the
    // object is gone. The time since the last execution carries over from an earlier loop.
    void StartLoop();
    void StopLoop();
    // Raises onExecute once, loop or no loop.
    void Execute();

private:
    void StartNow();
};

}  // namespace Game::Utils

#include "foundation/sprites/LoopEvent.h"

#include "engine/base/Ref.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace Game::Utils {

namespace {
// Delays this short start at once: they are rounding noise of a start meant to be immediate.
constexpr float kSmallestDelay = 0.0001f;
}  // namespace

void LoopEvent::Awake() {
    if (startOnCreation) StartLoop();
}

void LoopEvent::StartLoop() {
    if (startDelay > kSmallestDelay) {
        // Not bound to this object, so a handle rather than `this`: the object may be gone
        // by the time the call comes.
        Engine::Ref<LoopEvent> self(this);
        Engine::Scheduler::DelayedCall(startDelay, [self] {
            if (LoopEvent* loop = self.Get()) loop->StartNow();
        });
        return;
    }
    StartNow();
}

void LoopEvent::StartNow() {
    isActive = true;
    if (!waitForFirstExecution) onExecute.Invoke();
}

void LoopEvent::StopLoop() { isActive = false; }

void LoopEvent::Execute() { onExecute.Invoke(); }

void LoopEvent::Update() {
    if (!isActive) return;
    currentTime += Engine::Time::deltaTime();
    if (currentTime >= waitTimeBetweenExecutions) {
        currentTime = 0;
        onExecute.Invoke();
    }
}

}  // namespace Game::Utils

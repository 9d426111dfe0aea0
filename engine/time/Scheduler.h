#pragma once
// Delayed calls and sequences on the game clock. A task bound to an owner object dies with it;
// an unbound one runs even after its scene is gone, so its closure must test what it touches
// through handles. Waits end on the first frame at or after their due time, never in the frame
// they start.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Object.h"

namespace Engine {

class Scheduler;

class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::uint64_t id) : id_(id) {}
    bool IsActive() const;
    // Stops the task; its remaining calls never run.
    void Kill();
    std::uint64_t Id() const { return id_; }

private:
    std::uint64_t id_ = 0;
};

class Sequence {
public:
    explicit Sequence(const Object* owner = nullptr);
    Sequence& SetUnscaled(bool unscaled = true);
    Sequence& Wait(float seconds);
    Sequence& WaitFrames(int frames);
    Sequence& WaitFor(TaskHandle other);
    Sequence& WaitUntil(std::function<bool()> predicate);
    Sequence& Call(std::function<void()> call);
    // Hands the sequence to the scheduler of the current world; the first steps run now when
    // they need no wait.
    TaskHandle Start();

private:
    friend class Scheduler;
    enum class StepKind { Seconds, Frames, Task, Until, Call };
    struct Step {
        StepKind kind = StepKind::Call;
        float seconds = 0;
        int frames = 0;
        std::uint64_t task = 0;
        std::function<bool()> until;
        std::function<void()> call;
    };
    ObjectId owner_;
    bool unscaled_ = false;
    std::vector<Step> steps_;
};

class Scheduler {
public:
    enum class Phase { Main, AfterPhysics, EndOfFrame };

    static Scheduler& Current();

    // Runs call after the given game-time seconds.
    static TaskHandle DelayedCall(float seconds, std::function<void()> call, const Object* owner = nullptr,
                                  bool unscaled = false);
    // Runs call once after the next physics step (the start of the next frame).
    static TaskHandle AfterPhysicsStep(std::function<void()> call, const Object* owner = nullptr);
    // Runs call at the end of this frame, after rendering.
    static TaskHandle AtEndOfFrame(std::function<void()> call, const Object* owner = nullptr);

    TaskHandle Add(Sequence sequence) { return AddInPhase(std::move(sequence), Phase::Main); }
    TaskHandle AddInPhase(Sequence sequence, Phase phase);
    bool IsActive(std::uint64_t id) const;
    void Kill(std::uint64_t id);
    void KillAllOf(ObjectId owner);

    // Frame loop entry points.
    void Step(Phase phase);
    std::size_t Count() const { return tasks_.size(); }
    void Clear();

private:
    struct Task {
        std::uint64_t id;
        Sequence seq;
        std::size_t step = 0;
        double stepStart = 0;
        std::int64_t stepStartFrame = 0;
        Phase phase = Phase::Main;
        bool dead = false;
    };
    bool Advance(Task& task);  // true when the task has finished
    double Now(const Task& task) const;

    std::vector<std::unique_ptr<Task>> tasks_;
    std::vector<std::unique_ptr<Task>> added_;
    std::uint64_t nextId_ = 1;
    bool stepping_ = false;
};

}  // namespace Engine

#pragma once
// Delayed calls and sequences on the game clock. A task bound to an owner object dies with it;
// an unbound one runs even after its scene is gone, so its closure must test what it touches
// through handles. A wait of s seconds asked for at time t ends on the first frame whose time
// is at or after t + s, never in the frame it was asked for. In a sequence each wait counts from
// the moment the step before it finished (a seconds wait finishes at its due time, not at the
// later frame that noticed it), so a chain of waits does not drift; a chained seconds wait may
// therefore end in the same frame as the one before it.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Object.h"

namespace Engine {

class Scheduler;
struct Clock;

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

    explicit Scheduler(Clock& clock) : clock_(&clock) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The installed scheduler (see TimeContext); aborts with a logged error when there is none.
    static Scheduler& Current();
    static Scheduler* CurrentOrNull();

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
        double stepStart = 0;  // when the current step began (its wait counts from here)
        std::int64_t stepStartFrame = 0;
        bool carried = false;  // stepStart is the due time of the wait before, not a frame's time
        Phase phase = Phase::Main;
        bool dead = false;
    };
    bool Advance(Task& task, bool firstRun);  // true when the task has finished
    double FrameTime(const Task& task) const;
    void Sweep();

    Clock* clock_;
    std::vector<std::unique_ptr<Task>> tasks_;
    std::vector<std::unique_ptr<Task>> added_;
    std::unordered_map<std::uint64_t, Task*> byId_;
    std::uint64_t nextId_ = 1;
    bool stepping_ = false;
};

}  // namespace Engine

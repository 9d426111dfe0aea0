/*
 * Runs chains of timed steps. Sequence's methods append steps and Start moves the chain into a
 * Task, which Advance takes forward until a step still has to wait: once on adding, for main-phase
 * tasks, and then at each Step of the task's phase. Tasks that finish, are killed or lose their
 * owner are only marked dead; the outermost Step sweeps them out at its end and lets in the tasks
 * added meanwhile, so the list stays put while calls run.
 */
#include "engine/time/Scheduler.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "engine/time/TimeContext.h"

namespace Engine {

bool TaskHandle::IsActive() const {
    Scheduler* s = Scheduler::CurrentOrNull();
    return s && id_ != 0 && s->IsActive(id_);
}

void TaskHandle::Kill() {
    if (Scheduler* s = Scheduler::CurrentOrNull(); s && id_ != 0) s->Kill(id_);
}

Sequence::Sequence(const Object* owner) : owner_(owner ? owner->GetId() : ObjectId{}) {}

Sequence& Sequence::SetUnscaled(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Sequence& Sequence::Wait(float seconds) {
    Step s;
    s.kind = StepKind::Seconds;
    s.seconds = seconds;
    steps_.push_back(std::move(s));
    return *this;
}

Sequence& Sequence::WaitFrames(int frames) {
    Step s;
    s.kind = StepKind::Frames;
    s.frames = frames;
    steps_.push_back(std::move(s));
    return *this;
}

Sequence& Sequence::WaitFor(TaskHandle other) {
    Step s;
    s.kind = StepKind::Task;
    s.task = other.Id();
    steps_.push_back(std::move(s));
    return *this;
}

Sequence& Sequence::WaitUntil(std::function<bool()> predicate) {
    Step s;
    s.kind = StepKind::Until;
    s.until = std::move(predicate);
    steps_.push_back(std::move(s));
    return *this;
}

Sequence& Sequence::Call(std::function<void()> call) {
    Step s;
    s.kind = StepKind::Call;
    s.call = std::move(call);
    steps_.push_back(std::move(s));
    return *this;
}

// Gives its steps away, so a sequence is meant to be started once.
TaskHandle Sequence::Start() { return Scheduler::Current().Add(std::move(*this)); }

Scheduler* Scheduler::CurrentOrNull() { return TimeContext::Current().scheduler; }

Scheduler& Scheduler::Current() {
    Scheduler* s = CurrentOrNull();
    if (!s) {
        Log::Error("No scheduler is running: an engine call came before the world was made");
        std::abort();
    }
    return *s;
}

TaskHandle Scheduler::DelayedCall(float seconds, std::function<void()> call, const Object* owner, bool unscaled) {
    // Even a delay of 0 waits for a later frame, since a task's first run does not go past a wait
    // begun in the same frame.
    return Sequence(owner).SetUnscaled(unscaled).Wait(seconds).Call(std::move(call)).Start();
}

namespace {
TaskHandle AddPhased(Scheduler& s, Scheduler::Phase phase, std::function<void()> call, const Object* owner);
}

TaskHandle Scheduler::AfterPhysicsStep(std::function<void()> call, const Object* owner) {
    return AddPhased(Current(), Phase::AfterPhysics, std::move(call), owner);
}

TaskHandle Scheduler::AtEndOfFrame(std::function<void()> call, const Object* owner) {
    return AddPhased(Current(), Phase::EndOfFrame, std::move(call), owner);
}

// The frame's own time, not the earlier moment that Now may give inside a pinned call.
double Scheduler::FrameTime(const Task& task) const {
    return task.seq.unscaled_ ? clock_->unscaledTime : clock_->time;
}

TaskHandle Scheduler::AddInPhase(Sequence sequence, Phase phase) {
    auto task = std::make_unique<Task>();
    task->id = nextId_++;
    task->seq = std::move(sequence);
    task->phase = phase;
    // Asked for inside a call that stands for an earlier moment (see Clock::Now): count from it.
    task->stepStart = clock_->Now(task->seq.unscaled_);
    task->stepStartFrame = clock_->frameCount;
    const std::uint64_t id = task->id;
    Task* raw = task.get();
    byId_[id] = raw;
    if (stepping_) {
        // The id is in the map already, so the new task can be killed or waited for before Sweep
        // moves it into tasks_.
        added_.push_back(std::move(task));
    } else {
        tasks_.push_back(std::move(task));
    }
    // Steps that need no wait (calls at the front) run at once.
    if (raw->phase == Phase::Main && Advance(*raw, true)) raw->dead = true;
    return TaskHandle(id);
}

namespace {
TaskHandle AddPhased(Scheduler& s, Scheduler::Phase phase, std::function<void()> call, const Object* owner) {
    // A single call that waits for its phase: expressed as a one-frame wait for the physics
    // phase, and as a call in this frame's end phase.
    Sequence seq(owner);
    // Neither kind is advanced on adding, as its phase is not Main. The one frame puts the call
    // after the physics of a later frame; without it, an end-of-frame call can run in this one.
    if (phase == Scheduler::Phase::AfterPhysics) seq.WaitFrames(1);
    seq.Call(std::move(call));
    return s.AddInPhase(std::move(seq), phase);
}
}  // namespace

bool Scheduler::IsActive(std::uint64_t id) const {
    auto it = byId_.find(id);
    return it != byId_.end() && !it->second->dead;
}

void Scheduler::Kill(std::uint64_t id) {
    if (auto it = byId_.find(id); it != byId_.end()) it->second->dead = true;
}

void Scheduler::KillAllOf(ObjectId owner) {
    // Both lists are searched, as tasks added during a step wait in added_.
    for (auto& t : tasks_)
        if (t->seq.owner_ == owner) t->dead = true;
    for (auto& t : added_)
        if (t->seq.owner_ == owner) t->dead = true;
}

// Returns true when the task is over and false while a step still waits.
bool Scheduler::Advance(Task& task, bool firstRun) {
    const Clock& clock = *clock_;
    while (task.step < task.seq.steps_.size()) {
        // Asked again before each step, since a call may have killed the task or destroyed its
        // owner.
        if (task.dead) return true;
        if (task.seq.owner_.IsValid() && !ObjectRegistry::Instance().Resolve(task.seq.owner_)) return true;
        Sequence::Step& step = task.seq.steps_[task.step];
        const double now = FrameTime(task);
        const bool laterFrame = clock.frameCount > task.stepStartFrame;
        bool done = false;
        switch (step.kind) {
            case Sequence::StepKind::Seconds: {
                // A wait that began at an earlier wait's due time may end in this same frame;
                // one asked for in this frame waits for a later one. A task's first run never
                // goes past a wait, so a delayed call made inside a call cannot recurse.
                const bool began = laterFrame || (!firstRun && task.carried && task.stepStart < now && step.seconds > 0);
                const double due = task.stepStart + step.seconds;
                done = began && now >= due;
                if (done) {
                    ++task.step;
                    // The next step starts at the due time, not at the frame's: of two waits of
                    // 0.5 begun at 1.0, the first ends in a frame at 1.52 and the second is due at
                    // 2.0, not 2.02.
                    task.stepStart = due;
                    task.stepStartFrame = clock.frameCount;
                    task.carried = true;
                    continue;
                }
                break;
            }
            case Sequence::StepKind::Frames:
                done = clock.frameCount - task.stepStartFrame >= step.frames;
                break;
            case Sequence::StepKind::Task:
                // Over at once for a task that has ended, was killed or is unknown.
                done = !IsActive(step.task);
                break;
            case Sequence::StepKind::Until:
                done = laterFrame && (!step.until || step.until());
                break;
            case Sequence::StepKind::Call: {
                // The call happens at the moment its step began; waits it asks for count from there.
                Clock::Pin pin(*clock_, task.seq.unscaled_, task.stepStart);
                auto call = std::move(step.call);  // runs once; the task list may change inside
                if (call) call();
                // stepStart and carried stay as they are, so a wait after the call still counts
                // from the due time before it.
                ++task.step;
                continue;
            }
        }
        if (!done) return false;
        ++task.step;
        // These waits have no due time to carry on from, so the next step starts at the frame's
        // time.
        task.stepStart = now;
        task.stepStartFrame = clock.frameCount;
        task.carried = false;
    }
    return true;
}

void Scheduler::Step(Phase phase) {
    // A Step made from inside a call leaves the sweep to the outer one, whose loop still indexes
    // tasks_.
    const bool outer = !stepping_;
    stepping_ = true;
    const std::size_t n = tasks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Task& t = *tasks_[i];
        if (t.dead || t.phase != phase) continue;
        if (Advance(t, false)) t.dead = true;
    }
    if (!outer) return;
    stepping_ = false;
    Sweep();
}

void Scheduler::Sweep() {
    std::erase_if(tasks_, [this](const std::unique_ptr<Task>& t) {
        if (!t->dead) return false;
        // Taken out of the map first, as the map holds bare pointers to the tasks.
        byId_.erase(t->id);
        return true;
    });
    for (auto& t : added_) {
        if (t->dead)
            byId_.erase(t->id);
        else
            tasks_.push_back(std::move(t));
    }
    added_.clear();
}

void Scheduler::Clear() {
    // Pending calls are dropped without being run.
    tasks_.clear();
    added_.clear();
    byId_.clear();
}

}  // namespace Engine

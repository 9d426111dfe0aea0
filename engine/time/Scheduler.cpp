#include "engine/time/Scheduler.h"

#include "engine/object/World.h"

namespace Engine {

bool TaskHandle::IsActive() const {
    World* w = World::CurrentOrNull();
    return w && id_ != 0 && w->scheduler().IsActive(id_);
}

void TaskHandle::Kill() {
    if (World* w = World::CurrentOrNull(); w && id_ != 0) w->scheduler().Kill(id_);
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

TaskHandle Sequence::Start() { return Scheduler::Current().Add(std::move(*this)); }

Scheduler& Scheduler::Current() { return World::Current().scheduler(); }

TaskHandle Scheduler::DelayedCall(float seconds, std::function<void()> call, const Object* owner, bool unscaled) {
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

double Scheduler::Now(const Task& task) const {
    const Clock& c = World::Current().clock();
    return task.seq.unscaled_ ? c.unscaledTime : c.time;
}

TaskHandle Scheduler::AddInPhase(Sequence sequence, Phase phase) {
    auto task = std::make_unique<Task>();
    task->id = nextId_++;
    task->seq = std::move(sequence);
    task->phase = phase;
    task->stepStart = Now(*task);
    task->stepStartFrame = World::Current().clock().frameCount;
    const std::uint64_t id = task->id;
    Task* raw = task.get();
    if (stepping_) {
        added_.push_back(std::move(task));
    } else {
        tasks_.push_back(std::move(task));
    }
    // Steps that need no wait (calls at the front) run at once.
    if (raw->phase == Phase::Main && Advance(*raw)) raw->dead = true;
    return TaskHandle(id);
}

namespace {
TaskHandle AddPhased(Scheduler& s, Scheduler::Phase phase, std::function<void()> call, const Object* owner) {
    // A single call that waits for its phase: expressed as a one-frame wait for the physics
    // phase, and as a call in this frame's end phase.
    Sequence seq(owner);
    if (phase == Scheduler::Phase::AfterPhysics) seq.WaitFrames(1);
    seq.Call(std::move(call));
    return s.AddInPhase(std::move(seq), phase);
}
}  // namespace

bool Scheduler::IsActive(std::uint64_t id) const {
    for (const auto& t : tasks_)
        if (t->id == id) return !t->dead;
    for (const auto& t : added_)
        if (t->id == id) return !t->dead;
    return false;
}

void Scheduler::Kill(std::uint64_t id) {
    for (auto& t : tasks_)
        if (t->id == id) t->dead = true;
    for (auto& t : added_)
        if (t->id == id) t->dead = true;
}

void Scheduler::KillAllOf(ObjectId owner) {
    for (auto& t : tasks_)
        if (t->seq.owner_ == owner) t->dead = true;
    for (auto& t : added_)
        if (t->seq.owner_ == owner) t->dead = true;
}

bool Scheduler::Advance(Task& task) {
    const Clock& clock = World::Current().clock();
    while (task.step < task.seq.steps_.size()) {
        if (task.dead) return true;
        if (task.seq.owner_.IsValid() && !ObjectRegistry::Instance().Resolve(task.seq.owner_)) return true;
        Sequence::Step& step = task.seq.steps_[task.step];
        bool done = false;
        switch (step.kind) {
            case Sequence::StepKind::Seconds:
                done = clock.frameCount > task.stepStartFrame && Now(task) >= task.stepStart + step.seconds;
                break;
            case Sequence::StepKind::Frames:
                done = clock.frameCount - task.stepStartFrame >= step.frames;
                break;
            case Sequence::StepKind::Task:
                done = !IsActive(step.task);
                break;
            case Sequence::StepKind::Until:
                done = clock.frameCount > task.stepStartFrame && (!step.until || step.until());
                break;
            case Sequence::StepKind::Call: {
                auto call = step.call;  // the task list may change inside
                if (call) call();
                done = true;
                break;
            }
        }
        if (!done) return false;
        ++task.step;
        task.stepStart = Now(task);
        task.stepStartFrame = clock.frameCount;
    }
    return true;
}

void Scheduler::Step(Phase phase) {
    stepping_ = true;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        Task& t = *tasks_[i];
        if (t.dead || t.phase != phase) continue;
        if (Advance(t)) t.dead = true;
    }
    stepping_ = false;
    std::erase_if(tasks_, [](const std::unique_ptr<Task>& t) { return t->dead; });
    for (auto& t : added_)
        if (!t->dead) tasks_.push_back(std::move(t));
    added_.clear();
}

void Scheduler::Clear() {
    tasks_.clear();
    added_.clear();
}

}  // namespace Engine

/*
 * Steps coroutines along a clock. Start wraps a routine in an Entry and resumes it at once; at a
 * co_await the matching await_transform notes in the promise what is waited for, and Step resumes,
 * in start order, the entries that Ready finds due. A routine that ends or is stopped is only
 * marked and queued by Finish, and Purge destroys the frames once depth_ is back at 0, because
 * code inside them may still be running. The awaits learn their runner and parent from resuming_
 * and current_, which Resume sets and then restores.
 */
#include "engine/time/Routine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "engine/time/TimeContext.h"

namespace Engine {

namespace {
// Awaits run inside a resume, so the runner resuming is the one whose clock counts.
RoutineRunner& Runner(RoutineRunner* resuming) { return resuming ? *resuming : RoutineRunner::Current(); }
}  // namespace

void Routine::promise_type::unhandled_exception() {
    Log::Error("A routine threw an exception; the game does not use exceptions");
    std::abort();
}

void Routine::promise_type::WaitSeconds(double seconds, bool unscaled) {
    RoutineRunner& runner = Runner(RoutineRunner::resuming_);
    const Clock& c = *runner.clock_;
    // Inside a resume from a seconds wait, Now gives that wait's due time: due at 1.0 but resumed
    // in the frame at 1.05, a new wait of 0.2 ends at 1.2 and not at 1.25.
    const double from = c.Now(unscaled);
    wait = unscaled ? WaitKind::SecondsUnscaled : WaitKind::Seconds;
    due = from + seconds;
    frame = c.frameCount;
    // Set when the wait starts behind the frame's own time, which lets Ready end it in this frame.
    // A wait of 0 is left out, so a loop of such waits still gives way until the next frame.
    carried = runner.resumePinned_[unscaled ? 1 : 0] && seconds > 0 && from < (unscaled ? c.unscaledTime : c.time);
}

std::suspend_always Routine::promise_type::await_transform(Seconds s) {
    WaitSeconds(s.value, false);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(SecondsUnscaled s) {
    WaitSeconds(s.value, true);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    frame = Runner(RoutineRunner::resuming_).clock_->frameCount;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
    wait = WaitKind::EndOfFrame;
    frame = Runner(RoutineRunner::resuming_).clock_->frameCount;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(AfterPhysicsStep) {
    wait = WaitKind::AfterPhysics;
    frame = Runner(RoutineRunner::resuming_).clock_->frameCount;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Until u) {
    wait = WaitKind::Until;
    until = std::move(u.predicate);
    frame = Runner(RoutineRunner::resuming_).clock_->frameCount;
    return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine childRoutine) {
    RoutineRunner& runner = Runner(RoutineRunner::resuming_);
    const std::uint64_t parentId = runner.current_;
    const auto* parent = runner.Find(parentId);
    const ObjectId owner = parent ? parent->owner : ObjectId{};
    RoutineHandle h = runner.Start(std::move(childRoutine), owner);
    // Start has already run the child's first step. If it ended there, or the routine was empty
    // and got id 0, the parent goes on without suspending.
    if (!runner.IsRunning(h.Id())) return {true};
    // Linked only after Start: a child that ends in its first step has no parent yet, so Resume
    // does not resume a parent that is still running.
    if (auto* entry = runner.Find(h.Id())) entry->parent = parentId;
    if (auto* self = runner.Find(parentId)) self->child = h.Id();
    wait = WaitKind::Child;
    child = h.Id();
    return {false};
}

bool RoutineHandle::IsRunning() const {
    RoutineRunner* r = RoutineRunner::CurrentOrNull();
    return r && id_ != 0 && r->IsRunning(id_);
}

void RoutineHandle::Stop() {
    // Ids count up from 1 and a runner does not reuse them, so 0 means no routine and the handle
    // of a purged one finds nothing.
    if (RoutineRunner* r = RoutineRunner::CurrentOrNull(); r && id_ != 0) r->Stop(id_);
}

RoutineRunner* RoutineRunner::CurrentOrNull() { return TimeContext::Current().routines; }

RoutineRunner& RoutineRunner::Current() {
    RoutineRunner* r = CurrentOrNull();
    if (!r) {
        Log::Error("No routine runner is running: an engine call came before the world was made");
        std::abort();
    }
    return *r;
}

RoutineHandle RoutineRunner::Start(Routine routine, ObjectId owner) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto owned = std::make_unique<Entry>();
    Entry* entry = owned.get();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->handle = h;
    // Copied because Resume may finish the routine, and Purge may then free the entry.
    const std::uint64_t id = entry->id;
    order_.push_back(std::move(owned));
    byId_[id] = entry;
    if (owner.IsValid()) byOwner_[owner].push_back(id);
    Resume(*entry);
    return RoutineHandle(id);
}

RoutineRunner::Entry* RoutineRunner::Find(std::uint64_t id) {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

const RoutineRunner::Entry* RoutineRunner::Find(std::uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

bool RoutineRunner::IsRunning(std::uint64_t id) const {
    const Entry* e = Find(id);
    return e && !e->done;
}

void RoutineRunner::Finish(Entry& e) {
    if (e.done) return;
    e.done = true;
    finished_.push_back(&e);
}

void RoutineRunner::Stop(std::uint64_t id) {
    Entry* e = Find(id);
    if (!e || e->done) return;
    // The routine it waits for stops too, and so on down the chain.
    for (Entry* x = e; x && !x->done; x = x->child ? Find(x->child) : nullptr) Finish(*x);
    Purge();
}

void RoutineRunner::StopAllOf(ObjectId owner) {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return;
    const std::vector<std::uint64_t> ids = it->second;  // Stop may purge the list
    ++depth_;
    for (std::uint64_t id : ids) Stop(id);
    --depth_;
    Purge();
}

bool RoutineRunner::Ready(const Entry& e, Phase phase) const {
    const Routine::promise_type& p = e.handle.promise();
    const Clock& c = *clock_;
    // Keeps a wait from ending in the frame that asked for it; a carried seconds wait is excepted.
    const bool laterFrame = c.frameCount > p.frame;
    switch (p.wait) {
        case Routine::WaitKind::None: return phase == Phase::Main;
        case Routine::WaitKind::Seconds: return phase == Phase::Main && (laterFrame || p.carried) && c.time >= p.due;
        case Routine::WaitKind::SecondsUnscaled:
            return phase == Phase::Main && (laterFrame || p.carried) && c.unscaledTime >= p.due;
        case Routine::WaitKind::Frame: return phase == Phase::Main && laterFrame;
        // Needs no later frame: asked for during the main phase, it ends with the same frame.
        case Routine::WaitKind::EndOfFrame: return phase == Phase::EndOfFrame;
        case Routine::WaitKind::AfterPhysics: return phase == Phase::AfterPhysics && laterFrame;
        // The predicate is called last, so it runs only in the main phase of a later frame; an
        // empty one counts as met.
        case Routine::WaitKind::Until: return phase == Phase::Main && laterFrame && (!p.until || p.until());
        case Routine::WaitKind::Child: {
            const Entry* child = Find(p.child);
            return !child || child->done;
        }
    }
    return false;
}

void RoutineRunner::Resume(Entry& e) {
    Routine::promise_type& p = e.handle.promise();
    // Resumed for a seconds wait: the code after it runs at the wait's due time.
    const Routine::WaitKind was = p.wait;
    const bool pinScaled = was == Routine::WaitKind::Seconds, pinUnscaled = was == Routine::WaitKind::SecondsUnscaled;
    // Read now, since the next await may overwrite due.
    const double moment = p.due;
    // Resumes nest when a routine starts another, so the outer values are kept and put back
    // afterwards.
    const std::uint64_t savedCurrent = current_;
    RoutineRunner* savedRunner = resuming_;
    const bool savedPins[2] = {resumePinned_[0], resumePinned_[1]};
    current_ = e.id;
    resuming_ = this;
    resumePinned_[0] = pinScaled;
    resumePinned_[1] = pinUnscaled;
    p.wait = Routine::WaitKind::None;
    e.child = 0;
    ++depth_;  // nothing is freed while a routine runs
    if (pinScaled || pinUnscaled) {
        Clock::Pin pin(*clock_, pinUnscaled, moment);
        e.handle.resume();
    } else {
        e.handle.resume();
    }
    --depth_;
    current_ = savedCurrent;
    resuming_ = savedRunner;
    resumePinned_[0] = savedPins[0];
    resumePinned_[1] = savedPins[1];
    // Entries never move, and none is freed while depth_ > 0 (or by a stop from inside).
    if (!e.done && e.handle.done()) {
        Finish(e);
        // A parent waiting for this child goes on at once, in the same step.
        if (e.parent != 0)
            if (Entry* parent = Find(e.parent); parent && !parent->done &&
                                                parent->handle.promise().wait == Routine::WaitKind::Child &&
                                                parent->handle.promise().child == e.id)
                Resume(*parent);
    }
    if (depth_ == 0) Purge();
}

void RoutineRunner::Step(Phase phase) {
    ++depth_;
    const std::size_t n = order_.size();  // started during the step wait for the next one
    for (std::size_t i = 0; i < n; ++i) {
        // Indexed afresh each time: routines started on the way may make order_ reallocate, while
        // the entries themselves stay where they are.
        Entry& e = *order_[i];
        if (e.done) continue;
        if (e.owner.IsValid() && !ObjectRegistry::Instance().Resolve(e.owner)) {
            Finish(e);
            continue;
        }
        if (e.handle.promise().wait == Routine::WaitKind::Child) continue;  // resumed by its child
        // A chained seconds wait that is already due runs on in this frame.
        while (!e.done && Ready(e, phase)) {
            // With waits of 0.1 begun at 0 and a frame at 0.35, the loop runs the resumes due at
            // 0.1, 0.2 and 0.3 and leaves the one at 0.4.
            Resume(e);
            if (e.done || !e.handle.promise().carried) break;
            // carried keeps its value from the last seconds wait, so the kind of the present wait
            // is checked too.
            const auto w = e.handle.promise().wait;
            if (w != Routine::WaitKind::Seconds && w != Routine::WaitKind::SecondsUnscaled) break;
        }
    }
    --depth_;
    Purge();
}

void RoutineRunner::Purge() {
    if (depth_ > 0 || finished_.empty()) return;
    // Destroying a frame runs destructors of its locals, which may stop or start routines.
    ++depth_;
    while (!finished_.empty()) {
        std::vector<Entry*> batch = std::move(finished_);
        finished_.clear();
        for (Entry* e : batch) {
            if (e->handle) {
                auto h = e->handle;
                // Emptied before the destroy so that the entry no longer points at a dying frame;
                // the sweep below also knows purged entries by it.
                e->handle = {};
                h.destroy();
            }
            byId_.erase(e->id);
            if (e->owner.IsValid())
                if (auto it = byOwner_.find(e->owner); it != byOwner_.end()) {
                    std::erase(it->second, e->id);
                    if (it->second.empty()) byOwner_.erase(it);
                }
            ++purgedInOrder_;
        }
    }
    --depth_;
    // Finished entries leave the step order once they are half of it: each costs O(1) overall.
    if (purgedInOrder_ * 2 >= order_.size()) {
        std::erase_if(order_, [](const std::unique_ptr<Entry>& e) { return e->done && !e->handle; });
        purgedInOrder_ = 0;
    }
}

// Not for use inside a routine, since setting depth_ to 0 lets Purge destroy every frame. The
// tables are emptied after that, so destructors that stop routines can still look them up.
void RoutineRunner::Clear() {
    for (auto& e : order_) Finish(*e);
    depth_ = 0;
    Purge();
    order_.clear();
    byId_.clear();
    byOwner_.clear();
    purgedInOrder_ = 0;
}

}  // namespace Engine

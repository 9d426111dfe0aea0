#include "engine/time/Routine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/object/World.h"

namespace Engine {

namespace {
const Clock& Now() { return World::Current().clock(); }
}  // namespace

void Routine::promise_type::unhandled_exception() {
    Log::Error("A routine threw an exception; the game does not use exceptions");
    std::abort();
}

std::suspend_always Routine::promise_type::await_transform(Seconds s) {
    wait = WaitKind::Seconds;
    due = Now().time + s.value;
    frame = Now().frameCount;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(SecondsUnscaled s) {
    wait = WaitKind::SecondsUnscaled;
    due = Now().unscaledTime + s.value;
    frame = Now().frameCount;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    frame = Now().frameCount;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
    wait = WaitKind::EndOfFrame;
    frame = Now().frameCount;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(AfterPhysicsStep) {
    wait = WaitKind::AfterPhysics;
    frame = Now().frameCount;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Until u) {
    wait = WaitKind::Until;
    until = std::move(u.predicate);
    frame = Now().frameCount;
    return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine childRoutine) {
    RoutineRunner& runner = RoutineRunner::Current();
    const std::uint64_t parentId = runner.current_;
    const auto* parent = runner.Find(parentId);
    const ObjectId owner = parent ? parent->owner : ObjectId{};
    RoutineHandle h = runner.Start(std::move(childRoutine), owner);
    if (!h.IsRunning()) return {true};
    if (auto* entry = runner.Find(h.Id())) entry->parent = parentId;
    wait = WaitKind::Child;
    child = h.Id();
    return {false};
}

bool RoutineHandle::IsRunning() const {
    World* w = World::CurrentOrNull();
    return w && id_ != 0 && w->routines().IsRunning(id_);
}

void RoutineHandle::Stop() {
    if (World* w = World::CurrentOrNull(); w && id_ != 0) w->routines().Stop(id_);
}

RoutineRunner& RoutineRunner::Current() { return World::Current().routines(); }

RoutineHandle RoutineRunner::Start(Routine routine, ObjectId owner) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->handle = h;
    const std::uint64_t id = entry->id;
    entries_.push_back(std::move(entry));
    Resume(*entries_.back());
    return RoutineHandle(id);
}

RoutineRunner::Entry* RoutineRunner::Find(std::uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id) return e.get();
    return nullptr;
}

const RoutineRunner::Entry* RoutineRunner::Find(std::uint64_t id) const {
    for (const auto& e : entries_)
        if (e->id == id) return e.get();
    return nullptr;
}

bool RoutineRunner::IsRunning(std::uint64_t id) const {
    const Entry* e = Find(id);
    return e && !e->done;
}

void RoutineRunner::Stop(std::uint64_t id) {
    Entry* e = Find(id);
    if (!e || e->done) return;
    e->done = true;
    // Children of a stopped routine stop too.
    for (auto& other : entries_)
        if (other->parent == id && !other->done) Stop(other->id);
    Purge();
}

void RoutineRunner::StopAllOf(ObjectId owner) {
    std::vector<std::uint64_t> ids;
    for (auto& e : entries_)
        if (e->owner == owner && !e->done) ids.push_back(e->id);
    for (auto id : ids) Stop(id);
}

bool RoutineRunner::Ready(const Entry& e, Phase phase) const {
    const Routine::promise_type& p = e.handle.promise();
    const Clock& c = Now();
    switch (p.wait) {
        case Routine::WaitKind::None: return phase == Phase::Main;
        case Routine::WaitKind::Seconds: return phase == Phase::Main && c.frameCount > p.frame && c.time >= p.due;
        case Routine::WaitKind::SecondsUnscaled:
            return phase == Phase::Main && c.frameCount > p.frame && c.unscaledTime >= p.due;
        case Routine::WaitKind::Frame: return phase == Phase::Main && c.frameCount > p.frame;
        case Routine::WaitKind::EndOfFrame: return phase == Phase::EndOfFrame;
        case Routine::WaitKind::AfterPhysics: return phase == Phase::AfterPhysics && c.frameCount > p.frame;
        case Routine::WaitKind::Until:
            return phase == Phase::Main && c.frameCount > p.frame && (!p.until || p.until());
        case Routine::WaitKind::Child: {
            const Entry* child = Find(p.child);
            return !child || child->done;
        }
    }
    return false;
}

void RoutineRunner::Resume(Entry& e) {
    const std::uint64_t id = e.id;
    const std::uint64_t saved = current_;
    current_ = id;
    e.handle.promise().wait = Routine::WaitKind::None;
    ++depth_;  // nothing is freed while a routine runs
    e.handle.resume();
    --depth_;
    current_ = saved;
    // The entry may have moved while the routine started others; find it again.
    Entry* again = Find(id);
    if (!again) return;
    if (again->handle.done()) {
        again->done = true;
        // A parent waiting for this child goes on at once, in the same step.
        if (again->parent != 0)
            if (Entry* parent = Find(again->parent); parent && !parent->done &&
                                                    parent->handle.promise().wait == Routine::WaitKind::Child &&
                                                    parent->handle.promise().child == id)
                Resume(*parent);
    }
    if (depth_ == 0) Purge();
}

void RoutineRunner::Step(Phase phase) {
    ++depth_;
    std::vector<std::uint64_t> ids;
    ids.reserve(entries_.size());
    for (auto& e : entries_) ids.push_back(e->id);
    for (auto id : ids) {
        Entry* e = Find(id);
        if (!e || e->done) continue;
        if (e->owner.IsValid() && !ObjectRegistry::Instance().Resolve(e->owner)) {
            e->done = true;
            continue;
        }
        if (e->handle.promise().wait == Routine::WaitKind::Child) continue;  // resumed by its child
        if (Ready(*e, phase)) Resume(*e);
    }
    --depth_;
    Purge();
}

void RoutineRunner::Purge() {
    if (depth_ > 0) return;
    for (auto& e : entries_)
        if (e->done && e->handle) {
            auto h = e->handle;
            e->handle = {};
            h.destroy();
        }
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->done; });
}

void RoutineRunner::Clear() {
    for (auto& e : entries_) e->done = true;
    depth_ = 0;
    Purge();
}

}  // namespace Engine

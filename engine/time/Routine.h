#pragma once
// Frame-stepped routines written as C++20 coroutines:
//   Routine Blink() { co_await Seconds(0.2f); ...; co_await NextFrame{}; co_await Until([&]{...}); }
// A routine belongs to its owner (a component); destroying the owner destroys the routine's
// frame. The first step runs inside the call that starts it. Seconds waits do not drift: a wait
// asked for right after another one ended counts from that one's due time, not from the later
// frame that resumed the routine (and may end in that same frame).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Object.h"

namespace Engine {

struct Seconds {
    float value;
    explicit Seconds(float s) : value(s) {}
};
struct SecondsUnscaled {
    float value;
    explicit SecondsUnscaled(float s) : value(s) {}
};
struct NextFrame {};
struct EndOfFrame {};
struct AfterPhysicsStep {};
struct Until {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
};

class RoutineRunner;
struct Clock;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Seconds, SecondsUnscaled, Frame, EndOfFrame, AfterPhysics, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double due = 0;
        std::int64_t frame = 0;
        bool carried = false;  // a seconds wait chained to the one before: may end this frame
        std::function<bool()> until;
        std::uint64_t child = 0;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Both seconds waits: due counts from the current (or pinned) time of their clock.
        void WaitSeconds(double seconds, bool unscaled);
        std::suspend_always await_transform(Seconds s);
        std::suspend_always await_transform(SecondsUnscaled s);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(EndOfFrame);
        std::suspend_always await_transform(AfterPhysicsStep);
        std::suspend_always await_transform(Until u);
        struct ChildAwaiter {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        // Awaiting another routine runs it as a child until it ends.
        ChildAwaiter await_transform(Routine child);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    Handle Release() { return std::exchange(handle_, {}); }
    bool IsValid() const { return static_cast<bool>(handle_); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    bool IsRunning() const;
    void Stop();
    std::uint64_t Id() const { return id_; }

private:
    std::uint64_t id_ = 0;
};

class RoutineRunner {
public:
    enum class Phase { Main, AfterPhysics, EndOfFrame };

    explicit RoutineRunner(Clock& clock) : clock_(&clock) {}
    ~RoutineRunner() { Clear(); }
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // The installed runner (see TimeContext); aborts with a logged error when there is none.
    static RoutineRunner& Current();
    static RoutineRunner* CurrentOrNull();

    RoutineHandle Start(Routine routine, ObjectId owner = {});
    bool IsRunning(std::uint64_t id) const;
    void Stop(std::uint64_t id);
    void StopAllOf(ObjectId owner);
    void Step(Phase phase);
    void Clear();
    std::size_t Count() const { return byId_.size(); }

private:
    friend struct Routine::promise_type;
    struct Entry {
        std::uint64_t id;
        ObjectId owner;
        Routine::Handle handle;
        std::uint64_t parent = 0;  // the routine waiting for this one
        std::uint64_t child = 0;   // the routine this one waits for
        bool done = false;
    };
    bool Ready(const Entry& e, Phase phase) const;
    void Resume(Entry& e);
    void Finish(Entry& e);
    Entry* Find(std::uint64_t id);
    const Entry* Find(std::uint64_t id) const;
    void Purge();

    Clock* clock_;
    // Start order (the order routines are stepped in); finished entries leave it in batches.
    std::vector<std::unique_ptr<Entry>> order_;
    std::unordered_map<std::uint64_t, Entry*> byId_;  // unfinished and not yet purged
    std::unordered_map<ObjectId, std::vector<std::uint64_t>, ObjectIdHash> byOwner_;
    std::vector<Entry*> finished_;  // done, frames not yet destroyed
    std::size_t purgedInOrder_ = 0;
    std::uint64_t nextId_ = 1;
    std::uint64_t current_ = 0;  // entry being resumed (children of an await belong to it)
    bool resumePinned_[2] = {false, false};  // the resume stands for a scaled / unscaled due time
    int depth_ = 0;

    static inline RoutineRunner* resuming_ = nullptr;  // the runner inside whose resume code runs
};

}  // namespace Engine

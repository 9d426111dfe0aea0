#pragma once
// Tweens: a value driven from where it is to where it should be over time, with an ease,
// delay and loops. Each world has one TweenManager; it steps its tweens once a frame, in
// creation order, in the scheduler-and-tweens phase (after Update, before LateUpdate).
//
//   Tween::Move(go->transform(), {3, 1, 0}, 0.4f).SetEase(Ease::OutBack).OnComplete([] {...});
//
// A tween belongs to a target object and dies silently with it: once the target is destroyed
// no setter and no callback of the tween runs again. Callbacks may create, kill or complete any
// tween, their own included; tweens created inside a tween callback start on the next frame.
//
// Components add their own shortcuts (fades, colours, sizes, volumes) in their own files by
// calling Tween::To with a getter and a setter on themselves and themselves as the target.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/time/Curve.h"
#include "engine/time/Easing.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"

namespace Engine {

class Transform;
class World;

enum class LoopType {
    Restart,      // every loop runs from the start value to the end value
    Yoyo,         // every other loop runs back from the end to the start
    Incremental,  // every loop adds the change once more: a value that keeps going
};

// A handle to one tween of the current world. It is a plain id: copies are cheap, and a handle
// to a tween that finished, was killed or belonged to an older world does nothing (queries
// answer false or 0). The setters return the handle again so calls chain.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::uint64_t id) : id_(id) {}

    TweenHandle SetEase(Ease ease) const;
    // The ratio of the value follows the curve over time 0..1 (a curve that ends at 0 comes back).
    TweenHandle SetEase(const AnimationCurve& curve) const;
    // Seconds before the tween starts (and reads its start value); counts once, not per loop.
    // Has no effect once the tween has started.
    TweenHandle SetDelay(float seconds) const;
    // count -1 (any negative) = endless, 0 reads as 1.
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
    // Steps with real time instead of game time (menus while the game is paused).
    TweenHandle SetUnscaled(bool unscaled = true) const;
    // The tween dies with this object and is found by Tween::KillAll(target) and friends. A
    // tween made on an object still stops when that object goes, whatever the target.
    TweenHandle SetTarget(const Object* target) const;
    // The end value is an offset from the start value. Has no effect once the tween has started.
    TweenHandle SetRelative(bool relative = true) const;
    // After the last loop ends (or on Complete / Kill(true)); runs once.
    TweenHandle OnComplete(std::function<void()> fn) const;
    // Every step that changes the value, after the value is set.
    TweenHandle OnUpdate(std::function<void()> fn) const;
    // When the tween goes away: finished, killed or completed (not when its target dies).
    TweenHandle OnKill(std::function<void()> fn) const;

    // complete = jump to the end value and run OnComplete first.
    void Kill(bool complete = false) const;
    // Jumps to the end (the end of the current loop for an endless tween), runs OnComplete,
    // then the tween goes away.
    void Complete() const;
    void Pause() const;
    void Play() const;

    bool IsActive() const;   // not finished, not killed, and its target still lives
    bool IsPlaying() const;  // active and not paused (waiting out its delay counts as playing)
    // Seconds played since the delay ended: over all loops, or within the current loop.
    float Elapsed(bool includeLoops = true) const;
    // Seconds of all loops (infinity for an endless tween), or of one loop.
    float Duration(bool includeLoops = true) const;

    std::uint64_t Id() const { return id_; }
    bool operator==(const TweenHandle&) const = default;

private:
    std::uint64_t id_ = 0;
};

namespace detail {
struct TweenCore;
}

// The tweens of one world. Made through World::Current().GetSystem<TweenManager>() (the Tween
// functions do that): it attaches to the current world's animation phase when made, and leaves
// it when the world tears its systems down.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current world's manager, made on first use.
    static TweenManager& Current();
    // The current world's manager if it has one (queries should not make one).
    static TweenManager* Find();

    // One frame of every tween (the world calls this).
    void Step();
    // Tweens not finished, not killed and with their target alive.
    std::size_t ActiveCount() const;

    // Engine plumbing for the Tween functions and handles.
    TweenHandle Add(std::unique_ptr<detail::TweenCore> tween);
    detail::TweenCore* Get(std::uint64_t id) const;  // null when gone, finished or killed
    void Kill(detail::TweenCore& tween, bool complete);
    void KillAll(ObjectId target, bool complete);
    void KillEverything(bool complete);
    bool IsTweening(ObjectId target) const;

private:
    void Advance(detail::TweenCore& tween, double dt);
    void Finish(detail::TweenCore& tween);
    void Drop(detail::TweenCore& tween);
    void Compact();
    std::vector<std::uint64_t> IdsOf(ObjectId target) const;

    World* world_ = nullptr;
    int hook_ = 0;
    bool stepping_ = false;
    bool anyDead_ = false;
    std::vector<std::unique_ptr<detail::TweenCore>> tweens_;  // creation order
    std::vector<std::unique_ptr<detail::TweenCore>> added_;   // made while stepping
    std::unordered_map<std::uint64_t, detail::TweenCore*> byId_;
};

// Value types a tween can drive.
template <class V>
concept TweenValue = std::same_as<V, float> || std::same_as<V, Vec2> || std::same_as<V, Vec3> ||
                     std::same_as<V, Color>;

namespace Tween {

// The general tween: getter reads the start value when the tween starts (after its delay),
// setter receives every new value. V follows endValue, so lambdas can be passed as they are.
// A null getter or setter logs an error and gives an empty handle.
template <TweenValue V>
TweenHandle To(const Object* target, std::type_identity_t<std::function<V()>> getter,
               std::type_identity_t<std::function<void(V)>> setter, V endValue, float duration);

// A value with no home: onValue gets every step's value, from `from` to `to`.
TweenHandle Float(const Object* target, float from, float to, float duration, std::function<void(float)> onValue);

// Transform shortcuts; the target is the transform's object. Move* work in world space,
// LocalMove* in the parent's. Rotations run through the Euler angles as given: 0 to 360 is a
// whole turn.
TweenHandle Move(Transform& transform, Vec3 to, float duration);
TweenHandle MoveX(Transform& transform, float to, float duration);
TweenHandle MoveY(Transform& transform, float to, float duration);
TweenHandle LocalMove(Transform& transform, Vec3 to, float duration);
TweenHandle LocalMoveX(Transform& transform, float to, float duration);
TweenHandle LocalMoveY(Transform& transform, float to, float duration);
TweenHandle Scale(Transform& transform, Vec3 to, float duration);
TweenHandle Scale(Transform& transform, float uniform, float duration);
TweenHandle Rotate(Transform& transform, Vec3 euler, float duration);
TweenHandle LocalRotate(Transform& transform, Vec3 euler, float duration);

// The local scale springs towards start + punch and back, swinging `vibrato` times with a
// shrinking amplitude; elasticity (0..1) is how far the swings pass back beyond the start.
// Ends exactly on the start scale. Linear unless another ease is set.
TweenHandle PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
// The local position jumps around the start in random directions, `vibrato` times a second, up
// to strength on each axis. randomness (0..180 degrees) is how far each jump may turn away from
// straight back; fadeOut shrinks the jumps to nothing. Ends exactly on the start position.
// Linear unless another ease is set.
TweenHandle ShakePosition(Transform& transform, float duration, Vec3 strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);

// Every tween whose target is target (complete = jump to the end and run OnComplete first).
void KillAll(const Object* target, bool complete = false);
void CompleteAll(const Object* target);
bool IsTweening(const Object* target);
// Every tween of the current world.
void KillEverything(bool complete = false);

}  // namespace Tween

}  // namespace Engine

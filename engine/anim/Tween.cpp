#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"

namespace Engine {

namespace detail {

// One tween. The manager owns it; handles reach it by id. Everything that touches the target
// checks first that the target (and the object the getter and setter reach into) still lives.
struct TweenCore {
    virtual ~TweenCore() = default;
    // Reads the start value (when the delay has run out).
    virtual void Begin() = 0;
    // Sets the value for an eased ratio; loop counts the finished loops of an incremental tween.
    virtual void Apply(float ratio, std::int64_t loop) = 0;

    std::uint64_t id = 0;
    ObjectId target;  // lifetime and grouping (KillAll, IsTweening)
    ObjectId owner;   // what the getter and setter reach into; fixed at creation
    double duration = 0;
    double delay = 0;   // still to wait
    double played = 0;  // since the delay ended, over all loops
    int loops = 1;      // -1 = endless
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    std::shared_ptr<const AnimationCurve> curve;
    std::function<void()> onComplete, onUpdate, onKill;
    std::uint32_t onUpdateVersion = 0;  // tells a callback that replaced itself from one that did not
    bool unscaled = false;
    bool paused = false;
    bool started = false;
    bool completed = false;
    bool dead = false;
    bool relative = false;
};

}  // namespace detail

using detail::TweenCore;

namespace {

std::uint64_t g_nextTweenId = 1;  // process-wide: a handle never reaches a tween of another world

// Float sums of frame deltas miss a round duration by a hair; finishing a millionth of the
// duration early beats finishing a whole frame late.
constexpr double kEndSlack = 1e-6;

bool Gone(const TweenCore& t) {
    const ObjectRegistry& registry = ObjectRegistry::Instance();
    return (t.target.IsValid() && !registry.Resolve(t.target)) || (t.owner.IsValid() && !registry.Resolve(t.owner));
}

// A callback that runs once is moved out first: it may replace itself or kill its tween.
void FireOnce(std::function<void()>& slot) {
    if (!slot) return;
    std::function<void()> fn = std::move(slot);
    slot = nullptr;
    fn();
}

// The update callback runs every step; it is put back unless it set a new one while running
// (assigning to a std::function that is running would destroy it under its own feet).
void FireUpdate(TweenCore& t) {
    if (!t.onUpdate) return;
    std::function<void()> fn = std::move(t.onUpdate);
    t.onUpdate = nullptr;
    const std::uint32_t version = t.onUpdateVersion;
    fn();
    if (t.onUpdateVersion == version) t.onUpdate = std::move(fn);
}

float EasedRatio(const TweenCore& t, float s) { return t.curve ? t.curve->Evaluate(s) : Evaluate(t.ease, s); }

// The value at ratio s of loop k.
void ApplyAt(TweenCore& t, std::int64_t k, float s) {
    const bool backwards = t.loopType == LoopType::Yoyo && (k % 2) != 0;
    t.Apply(EasedRatio(t, backwards ? 1.0f - s : s), t.loopType == LoopType::Incremental ? k : 0);
}

std::int64_t CurrentLoop(const TweenCore& t) {
    if (t.duration <= 0) return 0;
    // Capped so that a very short endless tween cannot overflow the count.
    return static_cast<std::int64_t>(std::min(std::floor(t.played / t.duration), 1e15));
}

void ApplyNow(TweenCore& t) {
    if (t.duration <= 0) {  // an endless tween of no length sits at its end
        ApplyAt(t, 0, 1.0f);
        return;
    }
    const std::int64_t k = CurrentLoop(t);
    const double into = t.played - static_cast<double>(k) * t.duration;
    ApplyAt(t, k, Clamp01(static_cast<float>(into / t.duration)));
}

// The end of the last loop; for an endless tween the end of the loop it is in.
void ApplyEnd(TweenCore& t) {
    if (t.loops > 0) {
        t.played = t.duration * t.loops;
        ApplyAt(t, t.loops - 1, 1.0f);
    } else {
        ApplyAt(t, CurrentLoop(t), 1.0f);
    }
}

float CheckedSeconds(float seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0) return seconds;
    Log::Warning(std::string("Tween ") + what + " must be a number of seconds >= 0; using 0");
    return 0;
}

// ---- value arithmetic ----

template <class V>
V Add(V a, V b) {
    return a + b;
}
template <class V>
V Sub(V a, V b) {
    return a - b;
}
template <class V>
V Mul(V a, float k) {
    return a * k;
}
template <>
Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
template <>
Color Sub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
template <>
Color Mul(Color a, float k) {
    return {a.r * k, a.g * k, a.b * k, a.a * k};
}

template <TweenValue V>
struct ValueTween final : TweenCore {
    std::function<V()> get;
    std::function<void(V)> set;
    V start{}, end{}, change{};

    void Begin() override {
        start = get();
        if (relative) end = Add(start, end);
        change = Sub(end, start);
    }
    void Apply(float ratio, std::int64_t loop) override {
        // The ends are set as given, not recomputed, so a tween lands exactly on them.
        if (loop == 0) {
            if (ratio == 0)
                set(start);
            else if (ratio == 1)
                set(end);
            else
                set(Add(start, Mul(change, ratio)));
            return;
        }
        set(Add(start, Mul(change, static_cast<float>(loop) + ratio)));
    }
};

struct PunchTween final : TweenCore {
    std::function<Vec3()> get;
    std::function<void(Vec3)> set;
    Vec3 start, punch;
    float swings = 10;
    float elasticity = 1;

    void Begin() override { start = get(); }
    void Apply(float ratio, std::int64_t) override {
        const float u = Clamp01(ratio);
        if (u <= 0 || u >= 1) {
            set(start);
            return;
        }
        float wave = std::sin(kPi * swings * u);
        if (wave < 0) wave *= elasticity;
        set(start + punch * (wave * (1.0f - u)));
    }
};

struct ShakeTween final : TweenCore {
    std::function<Vec3()> get;
    std::function<void(Vec3)> set;
    Vec3 start;
    std::vector<Vec3> points;  // offsets from the start; the first and the last are zero

    void Begin() override { start = get(); }
    void Apply(float ratio, std::int64_t) override {
        const float x = Clamp01(ratio) * static_cast<float>(points.size() - 1);
        const auto i = static_cast<std::size_t>(x);
        if (i + 1 >= points.size()) {
            set(start);
            return;
        }
        set(start + Vec3::Lerp(points[i], points[i + 1], x - static_cast<float>(i)));
    }
};

void Configure(TweenCore& t, const Object* target, float duration) {
    t.target = t.owner = target ? target->GetId() : ObjectId{};
    t.duration = CheckedSeconds(duration, "duration");
}

TweenCore* Resolve(std::uint64_t id) {
    TweenManager* m = TweenManager::Find();
    return m ? m->Get(id) : nullptr;
}

}  // namespace

// ---- handle ----

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (TweenCore* t = Resolve(id_)) {
        t->ease = ease;
        t->curve.reset();
    }
    return *this;
}

TweenHandle TweenHandle::SetEase(const AnimationCurve& curve) const {
    if (TweenCore* t = Resolve(id_)) t->curve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (TweenCore* t = Resolve(id_); t && !t->started) t->delay = CheckedSeconds(seconds, "delay");
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
    if (TweenCore* t = Resolve(id_)) {
        t->loops = count < 0 ? -1 : std::max(count, 1);
        t->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetUnscaled(bool unscaled) const {
    if (TweenCore* t = Resolve(id_)) t->unscaled = unscaled;
    return *this;
}

TweenHandle TweenHandle::SetTarget(const Object* target) const {
    if (TweenCore* t = Resolve(id_)) t->target = target ? target->GetId() : ObjectId{};
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
    if (TweenCore* t = Resolve(id_); t && !t->started) t->relative = relative;
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
    if (TweenCore* t = Resolve(id_)) t->onComplete = std::move(fn);
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> fn) const {
    if (TweenCore* t = Resolve(id_)) {
        t->onUpdate = std::move(fn);
        ++t->onUpdateVersion;
    }
    return *this;
}

TweenHandle TweenHandle::OnKill(std::function<void()> fn) const {
    if (TweenCore* t = Resolve(id_)) t->onKill = std::move(fn);
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    if (TweenManager* m = TweenManager::Find())
        if (TweenCore* t = m->Get(id_)) m->Kill(*t, complete);
}

void TweenHandle::Complete() const { Kill(true); }

void TweenHandle::Pause() const {
    if (TweenCore* t = Resolve(id_)) t->paused = true;
}

void TweenHandle::Play() const {
    if (TweenCore* t = Resolve(id_)) t->paused = false;
}

bool TweenHandle::IsActive() const { return Resolve(id_) != nullptr; }

bool TweenHandle::IsPlaying() const {
    const TweenCore* t = Resolve(id_);
    return t && !t->paused;
}

float TweenHandle::Elapsed(bool includeLoops) const {
    const TweenCore* t = Resolve(id_);
    if (!t) return 0;
    if (includeLoops) return static_cast<float>(t->played);
    if (t->duration <= 0) return 0;
    return static_cast<float>(t->played - static_cast<double>(CurrentLoop(*t)) * t->duration);
}

float TweenHandle::Duration(bool includeLoops) const {
    const TweenCore* t = Resolve(id_);
    if (!t) return 0;
    if (!includeLoops) return static_cast<float>(t->duration);
    if (t->loops < 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(t->duration * t->loops);
}

// ---- manager ----

TweenManager::TweenManager() : world_(&World::Current()) {
    hook_ = world_->AddHook(World::Hook::Animation, [this] { Step(); });
}

TweenManager::~TweenManager() {
    // Systems are torn down by their world, which is current while it does so. No callback
    // runs here: the objects they would reach are already gone.
    if (World::CurrentOrNull() == world_) world_->RemoveHook(hook_);
}

TweenManager& TweenManager::Current() { return World::Current().GetSystem<TweenManager>(); }

TweenManager* TweenManager::Find() {
    World* world = World::CurrentOrNull();
    return world ? world->FindSystem<TweenManager>() : nullptr;
}

TweenHandle TweenManager::Add(std::unique_ptr<TweenCore> tween) {
    if (!tween) return {};
    tween->id = g_nextTweenId++;
    const std::uint64_t id = tween->id;
    byId_[id] = tween.get();
    (stepping_ ? added_ : tweens_).push_back(std::move(tween));
    return TweenHandle(id);
}

TweenCore* TweenManager::Get(std::uint64_t id) const {
    auto it = byId_.find(id);
    if (it == byId_.end() || it->second->dead || Gone(*it->second)) return nullptr;
    return it->second;
}

void TweenManager::Step() {
    if (stepping_) return;
    const Clock& clock = world_->clock();
    stepping_ = true;
    // Nothing is added to or removed from tweens_ while it is walked: new tweens wait in
    // added_ and killed ones are only marked.
    for (const auto& t : tweens_) Advance(*t, t->unscaled ? clock.unscaledDeltaTime : clock.deltaTime);
    stepping_ = false;
    for (auto& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
    if (anyDead_) Compact();
}

void TweenManager::Compact() {
    anyDead_ = false;
    std::erase_if(tweens_, [this](const std::unique_ptr<TweenCore>& t) {
        if (!t->dead) return false;
        byId_.erase(t->id);
        return true;
    });
}

void TweenManager::Advance(TweenCore& t, double dt) {
    if (t.dead) return;
    if (Gone(t)) {  // checked before the pause, so a paused tween of a dead target goes too
        Drop(t);
        return;
    }
    if (t.paused) return;
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
    if (!t.started) {
        if (t.delay > dt) {
            t.delay -= dt;
            return;
        }
        dt -= t.delay;
        t.delay = 0;
        t.started = true;
        t.Begin();
    }
    t.played += dt;
    if (t.loops > 0 && t.played >= t.duration * t.loops * (1 - kEndSlack)) {
        Finish(t);
        return;
    }
    ApplyNow(t);
    if (Gone(t)) {
        Drop(t);
        return;
    }
    if (!t.dead) FireUpdate(t);
}

void TweenManager::Finish(TweenCore& t) {
    if (t.dead || t.completed) return;
    auto halted = [this, &t] {
        if (Gone(t)) Drop(t);
        return t.dead;
    };
    if (halted()) return;
    if (!t.started) {
        t.started = true;
        t.delay = 0;
        t.Begin();
    }
    ApplyEnd(t);
    if (halted()) return;
    FireUpdate(t);
    if (halted()) return;  // the update callback may have killed or completed it
    t.completed = true;
    FireOnce(t.onComplete);
    if (halted()) return;
    Kill(t, false);
}

void TweenManager::Drop(TweenCore& t) {
    t.dead = true;
    anyDead_ = true;
}

void TweenManager::Kill(TweenCore& t, bool complete) {
    if (t.dead) return;
    if (complete && !t.completed) {
        Finish(t);
        return;
    }
    Drop(t);
    if (!Gone(t)) FireOnce(t.onKill);
}

std::vector<std::uint64_t> TweenManager::IdsOf(ObjectId target) const {
    std::vector<std::uint64_t> ids;
    for (const auto* list : {&tweens_, &added_})
        for (const auto& t : *list)
            if (!t->dead && (!target.IsValid() || t->target == target)) ids.push_back(t->id);
    return ids;
}

void TweenManager::KillAll(ObjectId target, bool complete) {
    if (!target.IsValid()) return;
    // By id: the callbacks may make or kill tweens while this runs.
    for (std::uint64_t id : IdsOf(target))
        if (TweenCore* t = Get(id)) Kill(*t, complete);
}

void TweenManager::KillEverything(bool complete) {
    for (std::uint64_t id : IdsOf(ObjectId{}))
        if (TweenCore* t = Get(id)) Kill(*t, complete);
}

bool TweenManager::IsTweening(ObjectId target) const {
    if (!target.IsValid()) return false;
    for (const auto* list : {&tweens_, &added_})
        for (const auto& t : *list)
            if (!t->dead && t->target == target && !Gone(*t)) return true;
    return false;
}

std::size_t TweenManager::ActiveCount() const {
    std::size_t n = 0;
    for (const auto* list : {&tweens_, &added_})
        for (const auto& t : *list)
            if (!t->dead && !Gone(*t)) ++n;
    return n;
}

// ---- creation ----

namespace Tween {

template <TweenValue V>
TweenHandle To(const Object* target, std::type_identity_t<std::function<V()>> getter,
               std::type_identity_t<std::function<void(V)>> setter, V endValue, float duration) {
    if (!getter || !setter) {
        Log::Error("Tween::To needs both a getter and a setter; no tween made",
                   target ? std::string_view(target->GetName()) : std::string_view());
        return {};
    }
    auto t = std::make_unique<ValueTween<V>>();
    Configure(*t, target, duration);
    t->get = std::move(getter);
    t->set = std::move(setter);
    t->end = endValue;
    return TweenManager::Current().Add(std::move(t));
}

template TweenHandle To<float>(const Object*, std::function<float()>, std::function<void(float)>, float, float);
template TweenHandle To<Vec2>(const Object*, std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float);
template TweenHandle To<Vec3>(const Object*, std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float);
template TweenHandle To<Color>(const Object*, std::function<Color()>, std::function<void(Color)>, Color, float);

TweenHandle Float(const Object* target, float from, float to, float duration, std::function<void(float)> onValue) {
    return To<float>(target, [from] { return from; }, std::move(onValue), to, duration);
}

TweenHandle Move(Transform& transform, Vec3 to, float duration) {
    Transform* tr = &transform;
    return To<Vec3>(&tr->gameObject(), [tr] { return tr->position(); }, [tr](Vec3 v) { tr->SetPosition(v); }, to,
                    duration);
}

TweenHandle MoveX(Transform& transform, float to, float duration) {
    Transform* tr = &transform;
    return To<float>(
        &tr->gameObject(), [tr] { return tr->position().x; },
        [tr](float x) {
            Vec3 p = tr->position();
            p.x = x;
            tr->SetPosition(p);
        },
        to, duration);
}

TweenHandle MoveY(Transform& transform, float to, float duration) {
    Transform* tr = &transform;
    return To<float>(
        &tr->gameObject(), [tr] { return tr->position().y; },
        [tr](float y) {
            Vec3 p = tr->position();
            p.y = y;
            tr->SetPosition(p);
        },
        to, duration);
}

TweenHandle LocalMove(Transform& transform, Vec3 to, float duration) {
    Transform* tr = &transform;
    return To<Vec3>(&tr->gameObject(), [tr] { return tr->localPosition(); },
                    [tr](Vec3 v) { tr->SetLocalPosition(v); }, to, duration);
}

TweenHandle LocalMoveX(Transform& transform, float to, float duration) {
    Transform* tr = &transform;
    return To<float>(
        &tr->gameObject(), [tr] { return tr->localPosition().x; },
        [tr](float x) {
            Vec3 p = tr->localPosition();
            p.x = x;
            tr->SetLocalPosition(p);
        },
        to, duration);
}

TweenHandle LocalMoveY(Transform& transform, float to, float duration) {
    Transform* tr = &transform;
    return To<float>(
        &tr->gameObject(), [tr] { return tr->localPosition().y; },
        [tr](float y) {
            Vec3 p = tr->localPosition();
            p.y = y;
            tr->SetLocalPosition(p);
        },
        to, duration);
}

TweenHandle Scale(Transform& transform, Vec3 to, float duration) {
    Transform* tr = &transform;
    return To<Vec3>(&tr->gameObject(), [tr] { return tr->localScale(); }, [tr](Vec3 v) { tr->SetLocalScale(v); },
                    to, duration);
}

TweenHandle Scale(Transform& transform, float uniform, float duration) {
    return Scale(transform, Vec3{uniform, uniform, uniform}, duration);
}

TweenHandle Rotate(Transform& transform, Vec3 euler, float duration) {
    Transform* tr = &transform;
    return To<Vec3>(&tr->gameObject(), [tr] { return tr->eulerAngles(); },
                    [tr](Vec3 v) { tr->SetEulerAngles(v); }, euler, duration);
}

TweenHandle LocalRotate(Transform& transform, Vec3 euler, float duration) {
    Transform* tr = &transform;
    return To<Vec3>(&tr->gameObject(), [tr] { return tr->localEulerAngles(); },
                    [tr](Vec3 v) { tr->SetLocalEulerAngles(v); }, euler, duration);
}

TweenHandle PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
    Transform* tr = &transform;
    auto t = std::make_unique<PunchTween>();
    Configure(*t, &tr->gameObject(), duration);
    t->ease = Ease::Linear;
    t->get = [tr] { return tr->localScale(); };
    t->set = [tr](Vec3 v) { tr->SetLocalScale(v); };
    t->punch = punch;
    t->swings = static_cast<float>(std::max(vibrato, 1));
    t->elasticity = std::isfinite(elasticity) ? Clamp01(elasticity) : 1.0f;
    return TweenManager::Current().Add(std::move(t));
}

TweenHandle ShakePosition(Transform& transform, float duration, Vec3 strength, int vibrato, float randomness,
                          bool fadeOut) {
    Transform* tr = &transform;
    auto t = std::make_unique<ShakeTween>();
    Configure(*t, &tr->gameObject(), duration);
    t->ease = Ease::Linear;
    t->get = [tr] { return tr->localPosition(); };
    t->set = [tr](Vec3 v) { tr->SetLocalPosition(v); };

    // The jumps are drawn now (from the engine stream, so a seeded run repeats its shakes) and
    // the shake is the same however the frames fall. The count is capped so that absurd input
    // cannot ask for a huge table.
    const double wanted = std::round(std::max(vibrato, 1) * t->duration);
    const int jumps = static_cast<int>(std::clamp(wanted, 2.0, 4096.0));
    const float turn = std::isfinite(randomness) ? std::clamp(randomness, 0.0f, 180.0f) : 90.0f;
    t->points.assign(static_cast<std::size_t>(jumps) + 1, Vec3{});
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 1; i < jumps; ++i) {
        const float amplitude = fadeOut ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(jumps - 1) : 1.0f;
        const float a = angle * kDeg2Rad;
        const Vec3 jump{std::cos(a) * strength.x, std::sin(a) * strength.y, Random::Range(-1.0f, 1.0f) * strength.z};
        t->points[static_cast<std::size_t>(i)] = jump * amplitude;
        angle += 180.0f + Random::Range(-turn, turn);  // roughly back the way it came
    }
    return TweenManager::Current().Add(std::move(t));
}

void KillAll(const Object* target, bool complete) {
    if (!target) return;
    if (TweenManager* m = TweenManager::Find()) m->KillAll(target->GetId(), complete);
}

void CompleteAll(const Object* target) { KillAll(target, true); }

bool IsTweening(const Object* target) {
    TweenManager* m = TweenManager::Find();
    return target && m && m->IsTweening(target->GetId());
}

void KillEverything(bool complete) {
    if (TweenManager* m = TweenManager::Find()) m->KillEverything(complete);
}

}  // namespace Tween

}  // namespace Engine

/*
 * Compiles a controller into tables linked by index and runs them as a state machine that poses
 * objects through clip bindings. OnEnable joins the animation system, whose StepAnimation call
 * picks a transition, advances the played time and applies the pose. The parameter setters only
 * store values, which the next step tests. Start, Play, Fire and StepAnimation go into a state
 * through Enter, so time, pose flag and starting values are reset together.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"

namespace Engine {

namespace {
// CurrentStateName returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNoState;

const char* TypeName(AnimatorParameterType type) {
    return type == AnimatorParameterType::Trigger ? "trigger" : "bool";
}
}  // namespace

// The members not named here, such as current_, played_ and warned_, take their defaults. The copy
// therefore has no current state, and Start enters the default one. The compiled tables are copied
// rather than built again from the controller, which is what carries the parameters' present
// values over.
Animator::Animator(const Animator& other)
    : Component(other),
      AnimationSystem::Client(other),
      timeMode(other.timeMode),
      controller_(other.controller_),
      parameters_(other.parameters_),
      states_(other.states_),
      transitions_(other.transitions_),
      defaultState_(other.defaultState_) {
    // The copy ties its clips to its own objects when it enters their states.
    for (State& s : states_) s.binding.reset();
}

std::uint32_t Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a: cheap, stable across runs and builds
    // Unsigned, because a negative char would be sign-extended: byte 0xE9 would flip the upper 24
    // bits of the hash as well, and the result would depend on the platform's char.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Compile();
    // Before the start, Compile leaves current_ at -1 and Start enters the state. With a null
    // controller this is Enter(-1), which leaves no state current.
    if (IsStarted()) Enter(defaultState_);
}

bool Animator::SetController(std::string_view assetName) {
    auto asset = Assets::Load<AnimatorController>(assetName);
    // A failed load leaves the controller that is already playing in place.
    if (!asset) return false;
    SetController(std::shared_ptr<const AnimatorController>(std::move(asset)));
    return true;
}

// Resolves names to indexes once, so a frame compares integers instead of strings. Parameters and
// states must be complete before the transitions, which store indexes into both. The old position
// is cleared along with the tables, since current_ would otherwise point into a list that no
// longer matches it.
void Animator::Compile() {
    parameters_.clear();
    states_.clear();
    transitions_.clear();
    defaultState_ = -1;
    current_ = -1;
    played_ = 0;
    applied_ = false;
    if (!controller_) return;
    const AnimatorController& c = *controller_;
    const std::string& context = GetName();

    for (const AnimatorParameter& p : c.parameters) {
        if (p.name.empty()) continue;
        if (std::any_of(parameters_.begin(), parameters_.end(), [&](const Parameter& q) { return q.name == p.name; })) {
            Log::Warning("Animator: the parameter '" + p.name + "' is listed twice; the first one counts", context);
            continue;
        }
        // A trigger starts unset, whatever its defaultBool says.
        parameters_.push_back({p.name, StringToHash(p.name), p.type,
                               p.type == AnimatorParameterType::Bool && p.defaultBool});
    }
    const auto stateIndex = [this](std::string_view name) {
        for (std::size_t i = 0; i < states_.size(); ++i)
            if (states_[i].name == name) return static_cast<int>(i);
        return -1;
    };
    for (const AnimatorState& s : c.states) {
        if (stateIndex(s.name) >= 0) {
            Log::Warning("Animator: the state '" + s.name + "' is listed twice; the first one counts", context);
            continue;
        }
        State state;
        state.name = s.name;
        // The speed is multiplied into played_ every frame, so a single NaN or infinity would stay
        // in the sum until the next Enter. Zero and negative speeds pass through.
        state.speed = std::isfinite(s.speed) ? s.speed : 1.0f;
        if (s.motion) {
            state.clip = s.motion;
        } else if (!s.clip.Empty()) {
            state.clip = Assets::Load<AnimationClip>(s.clip.Name());  // logs a missing clip
        }
        states_.push_back(std::move(state));
    }
    for (const AnimatorTransition& t : c.transitions) {
        Transition compiled;
        compiled.from = t.from.empty() ? -1 : stateIndex(t.from);
        compiled.to = stateIndex(t.to);
        compiled.hasExitTime = t.hasExitTime;
        compiled.exitTime = t.exitTime;
        compiled.canTransitionToSelf = t.canTransitionToSelf;
        const std::string what = "the transition from '" + (t.from.empty() ? std::string("any state") : t.from) +
                                 "' to '" + t.to + "'";
        // In the compiled form -1 means any state, but stateIndex also gives -1 for an unknown
        // name. The test on t.from tells the two apart; without it a misspelt source would turn
        // into a transition from any state.
        if ((!t.from.empty() && compiled.from < 0) || compiled.to < 0) {
            Log::Error("Animator: " + what + " names a state that does not exist; it is left out", context);
            continue;
        }
        bool known = true;
        for (const AnimatorCondition& cond : t.conditions) {
            int index = -1;
            for (std::size_t i = 0; i < parameters_.size(); ++i)
                if (parameters_[i].name == cond.parameter) index = static_cast<int>(i);
            if (index < 0) {
                Log::Error("Animator: " + what + " waits for '" + cond.parameter +
                               "', which is not a parameter; it is left out",
                           context);
                known = false;
                break;
            }
            compiled.conditions.push_back({index, cond.value});
        }
        if (!known) continue;
        // With nothing to wait for it would hold on the first frame its source state is current,
        // so that state would be left at once.
        if (compiled.conditions.empty() && !compiled.hasExitTime) {
            Log::Error("Animator: " + what + " has neither a condition nor an exit time; it is left out", context);
            continue;
        }
        transitions_.push_back(std::move(compiled));
    }
    if (!states_.empty()) {
        defaultState_ = c.defaultState.empty() ? 0 : stateIndex(c.defaultState);
        if (defaultState_ < 0) {
            Log::Error("Animator: the default state '" + c.defaultState + "' does not exist; the first state is used",
                       context);
            defaultState_ = 0;
        }
    }
}

// Restarts the state even if it is already the current one. Clearing applied_ makes the next step
// set the pose although its clip time may equal the last one applied in the state before.
void Animator::Enter(int state) {
    current_ = state;
    played_ = 0;
    applied_ = false;
    if (state < 0) return;
    State& s = states_[static_cast<std::size_t>(state)];
    // Made once and reused on later entries, so the objects found the first time stay bound until
    // Rebind or a new controller.
    if (s.clip && !s.binding) s.binding = std::make_shared<ClipBinding>(s.clip, gameObject());
    // Runs on every entry, because tracks that start from the current value must read it afresh
    // each time.
    if (s.binding) s.binding->Begin();
}

// Only the current state is bound again here; the others are when next entered. played_ is kept,
// so the clip goes on from its place, though Begin reads the starting values anew.
void Animator::Rebind() {
    for (State& s : states_) s.binding.reset();
    if (current_ >= 0) {
        State& s = states_[static_cast<std::size_t>(current_)];
        if (s.clip) {
            s.binding = std::make_shared<ClipBinding>(s.clip, gameObject());
            s.binding->Begin();
            // Forces the pose onto the newly found objects even if the clip time has not moved.
            applied_ = false;
        }
    }
}

const std::string& Animator::CurrentStateName() const {
    return current_ < 0 ? kNoState : states_[static_cast<std::size_t>(current_)].name;
}

float Animator::NormalizedTime() const {
    if (current_ < 0) return 0;
    const State& s = states_[static_cast<std::size_t>(current_)];
    // played_ is not wrapped, so a looping 2-second clip with 3 clip seconds played reads 1.5.
    // That is what lets an exit time of 2 wait for the second loop.
    const float length = s.clip ? s.clip->Length() : 0;
    // A state with nothing to play has played it all.
    return length > 0 ? static_cast<float>(played_ / length) : 1.0f;
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == state) {
            Enter(static_cast<int>(i));
            const State& s = states_[i];
            const float length = s.clip ? s.clip->Length() : 0;
            // Has to follow Enter, which sets played_ to 0. With a 2-second clip, 0.25 starts at
            // 0.5 seconds; zero, negative and non-finite values start at the beginning.
            if (std::isfinite(normalizedTime) && normalizedTime > 0) played_ = static_cast<double>(normalizedTime) * length;
            return true;
        }
    Log::Error("Animator: there is no state named '" + std::string(state) + "'", GetName());
    return false;
}

void Animator::OnEnable() { AnimationSystem::Current().Add(*this, *this); }

void Animator::Start() {
    // A state already entered by Play or by the first step is kept.
    if (current_ < 0) Enter(defaultState_);
}

void Animator::OnDisable() {
    // Find gives null where there is no world, so disabling then simply does nothing.
    if (auto* system = AnimationSystem::Find()) system->Remove(*this);
}

bool Animator::Holds(const Transition& t) const {
    // Otherwise an any-state transition on a bool would restart its own target every frame for as
    // long as the bool holds. A transition that names its source is not held back this way.
    if (t.from < 0 && t.to == current_ && !t.canTransitionToSelf) return false;
    // A state without a clip reads 1, so an exit time of 1 or less passes there at once.
    if (t.hasExitTime && NormalizedTime() < t.exitTime) return false;
    for (const Condition& c : t.conditions) {
        const Parameter& p = parameters_[static_cast<std::size_t>(c.parameter)];
        if (p.type == AnimatorParameterType::Trigger ? !p.value : p.value != c.value) return false;
    }
    return true;
}

// Clears only the triggers this transition waited for; others stay set and can fire a later one.
void Animator::Fire(const Transition& t) {
    for (const Condition& c : t.conditions) {
        Parameter& p = parameters_[static_cast<std::size_t>(c.parameter)];
        if (p.type == AnimatorParameterType::Trigger) p.value = false;
    }
    Enter(t.to);
}

void Animator::StepAnimation(const Clock& clock) {
    // Made during this frame's update, after the start steps ran: it plays from this frame on,
    // as a tween made there would.
    if (current_ < 0) Enter(defaultState_);
    if (current_ < 0) return;
    for (int pass = 0; pass < 2; ++pass) {
        const Transition* fired = nullptr;
        for (const Transition& t : transitions_)
            if ((pass == 0 ? t.from < 0 : t.from == current_) && Holds(t)) {
                fired = &t;
                break;
            }
        // Leaving both loops keeps the second pass from testing the transitions of the state just
        // entered, which could chain two changes in one frame.
        if (fired) {
            Fire(*fired);
            break;
        }
    }

    const float dt = timeMode == AnimationTime::Unscaled ? clock.unscaledDeltaTime : clock.deltaTime;
    // Looked up after the transition, so this frame's time already counts for the state just
    // entered. The transition itself was judged on the time played up to the frame before.
    State& s = states_[static_cast<std::size_t>(current_)];
    // In clip seconds: a frame of 0.02 seconds at speed 2 adds 0.04. A paused clock adds nothing,
    // yet a state not posed so far still gets its pose below.
    if (dt > 0 && std::isfinite(dt)) played_ += static_cast<double>(dt) * s.speed;
    // A binding is made only for a state with a clip, so past this line s.clip is not null.
    if (!s.binding) return;
    const float local = s.clip->LocalTime(played_);
    if (applied_ && local == lastApplied_) return;
    applied_ = true;
    lastApplied_ = local;
    s.binding->Apply(local);
}

// ---- parameters ----

void Animator::WarnOnce(const std::string& text) const {
    // The whole text is the key, so misusing one parameter for both reading and setting warns once
    // for each. The list outlives a change of controller.
    if (std::find(warned_.begin(), warned_.end(), text) != warned_.end()) return;
    warned_.push_back(text);
    Log::Warning(text, GetName());
}

const Animator::Parameter* Animator::FindParameter(std::string_view name, AnimatorParameterType type,
                                                   const char* use) const {
    for (const Parameter& p : parameters_)
        if (p.name == name) {
            if (p.type == type) return &p;
            WarnOnce("Animator: '" + p.name + "' is a " + TypeName(p.type) + ", not a " + TypeName(type) + " to " + use);
            return nullptr;
        }
    WarnOnce("Animator: there is no parameter named '" + std::string(name) + "'");
    return nullptr;
}

Animator::Parameter* Animator::FindParameter(std::string_view name, AnimatorParameterType type, const char* use) {
    // as_const selects the const overload; without it this function would call itself without end.
    // Casting the result back is allowed because the parameter belongs to this non-const animator.
    return const_cast<Parameter*>(std::as_const(*this).FindParameter(name, type, use));
}

const Animator::Parameter* Animator::FindParameter(std::uint32_t id, AnimatorParameterType type,
                                                   const char* use) const {
    // Goes on by name, so the type check and its warning are shared. If two names had the same
    // hash, the first one listed would answer.
    for (const Parameter& p : parameters_)
        if (p.hash == id) return FindParameter(p.name, type, use);
    WarnOnce("Animator: there is no parameter with the id " + std::to_string(id));
    return nullptr;
}

Animator::Parameter* Animator::FindParameter(std::uint32_t id, AnimatorParameterType type, const char* use) {
    return const_cast<Parameter*>(std::as_const(*this).FindParameter(id, type, use));
}

bool Animator::HasParameter(std::string_view name) const {
    return std::any_of(parameters_.begin(), parameters_.end(), [&](const Parameter& p) { return p.name == name; });
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = FindParameter(name, AnimatorParameterType::Bool, "read");
    // A missing or mistyped parameter reads as false.
    return p && p->value;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Bool, "set")) p->value = value;
}

void Animator::SetTrigger(std::string_view name) {
    // Stays set over any number of frames until a transition takes it, ResetTrigger clears it or
    // the controller is replaced. Setting it twice before that counts once.
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Trigger, "set")) p->value = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Trigger, "reset")) p->value = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Parameter* p = FindParameter(name, AnimatorParameterType::Trigger, "read");
    return p && p->value;
}

bool Animator::GetBool(std::uint32_t id) const {
    const Parameter* p = FindParameter(id, AnimatorParameterType::Bool, "read");
    return p && p->value;
}

void Animator::SetBool(std::uint32_t id, bool value) {
    if (Parameter* p = FindParameter(id, AnimatorParameterType::Bool, "set")) p->value = value;
}

void Animator::SetTrigger(std::uint32_t id) {
    if (Parameter* p = FindParameter(id, AnimatorParameterType::Trigger, "set")) p->value = true;
}

void Animator::ResetTrigger(std::uint32_t id) {
    if (Parameter* p = FindParameter(id, AnimatorParameterType::Trigger, "reset")) p->value = false;
}

}  // namespace Engine

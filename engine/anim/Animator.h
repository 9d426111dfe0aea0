#pragma once
// Plays an AnimatorController on its object: bool and trigger parameters by name, a current
// state whose clip keys the objects below, and transitions between states (see
// AnimatorController.h for when they fire). The default state is entered when the animator
// starts (or at its first frame, if that comes first); each frame, in the animation phase, the animator first takes at most one transition,
// then plays its state on and sets what the clip keys. A state whose clip has ended and does
// not loop sets nothing more, so other code may change those values afterwards.
//
// A disabled animator holds its pose and its place in its state, and carries on from there
// when enabled again. Parameters can be set at any time, also before the start.
//
// Asking for a parameter the controller does not have, or with the wrong type, does nothing
// and logs a warning once per name.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBinding.h"
#include "engine/object/Component.h"

namespace Engine {

class Animator : public Component, public AnimationSystem::Client {
public:
    AnimationTime timeMode = AnimationTime::Scaled;

    Animator() = default;
    // A copy (made with its template) takes the controller, the settings and the parameter
    // values; it starts its own states when it starts.
    Animator(const Animator& other);

    // Replaces what plays; parameters take their defaults. After the start the default state
    // is entered at once.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // A controller asset by name; false (logged) when it cannot be loaded.
    bool SetController(std::string_view assetName);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // A stable number for a parameter name, usable instead of the name.
    static std::uint32_t StringToHash(std::string_view name);

    bool HasParameter(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    bool GetBool(std::uint32_t id) const;
    void SetBool(std::uint32_t id, bool value);
    void SetTrigger(std::uint32_t id);
    void ResetTrigger(std::uint32_t id);

    // Empty before the start or without a controller.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
    // Seconds of the current state's clip played, in clip lengths (1 = once through).
    float NormalizedTime() const;
    // Jumps into a state now, normalizedTime into its clip; false (logged) for an unknown state.
    bool Play(std::string_view state, float normalizedTime = 0);
    // Looks the clips' objects up again (after children were added, renamed or replaced).
    void Rebind();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void StepAnimation(const Clock& clock) override;

private:
    struct Parameter {
        std::string name;
        std::uint32_t hash = 0;
        AnimatorParameterType type = AnimatorParameterType::Bool;
        bool value = false;  // a bool's value, or whether a trigger is set
    };
    struct Condition {
        int parameter = -1;
        bool value = true;
    };
    struct Transition {
        int from = -1;  // -1 = any state
        int to = -1;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;
        bool canTransitionToSelf = false;
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1;
        std::shared_ptr<ClipBinding> binding;  // made when first entered
    };

    void Compile();
    void Enter(int state);
    bool Holds(const Transition& t) const;
    void Fire(const Transition& t);
    Parameter* FindParameter(std::string_view name, AnimatorParameterType type, const char* use);
    const Parameter* FindParameter(std::string_view name, AnimatorParameterType type, const char* use) const;
    Parameter* FindParameter(std::uint32_t id, AnimatorParameterType type, const char* use);
    const Parameter* FindParameter(std::uint32_t id, AnimatorParameterType type, const char* use) const;
    void WarnOnce(const std::string& text) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    int defaultState_ = -1;
    int current_ = -1;
    double played_ = 0;       // clip seconds in the current state
    bool applied_ = false;    // the state's pose was set since it was entered
    float lastApplied_ = 0;   // clip time of that pose
    mutable std::vector<std::string> warned_;
};

}  // namespace Engine

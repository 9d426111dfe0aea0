#pragma once
// What an Animator plays: named parameters, states with their clips, and the transitions
// between states. A record and a data asset ("data/AnimatorController/<name>.json"), or built
// in code:
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddParameter("Visible", AnimatorParameterType::Bool);
//   c->AddState("Hidden");
//   c->AddState("Show", showClip);
//   c->AddTransition("Hidden", "Show").When("Visible", true);
//
// A transition fires when every condition holds and, with an exit time, once the state has
// played that far (in clip lengths: 1 is the end of the clip, 2 the end of its second loop). A
// trigger condition holds while the trigger is set, and the transition that fires takes it.
// Transitions "from any state" (an empty `from`) are tried first, then those of the current
// state, each in list order; at most one fires per frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/base/Reflect.h"
#include "engine/data/Assets.h"

namespace Engine {

enum class AnimatorParameterType : std::uint8_t { Bool, Trigger };

// JSON: "Bool" or "Trigger".
void EngineJsonWrite(Json::Writer& out, const AnimatorParameterType& type);
bool EngineJsonRead(const nlohmann::ordered_json& in, AnimatorParameterType& type);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;
    ENGINE_FIELDS(AnimatorParameter, name, type, defaultBool)
};

struct AnimatorState {
    std::string name;
    AssetRef<AnimationClip> clip;  // a clip asset; none = the state keys nothing
    float speed = 1;               // clip seconds per second
    ENGINE_FIELDS(AnimatorState, name, clip, speed)

    // A clip made in code; wins over `clip`.
    std::shared_ptr<const AnimationClip> motion;
};

struct AnimatorCondition {
    std::string parameter;
    bool value = true;  // a bool parameter must equal it; ignored for a trigger
    ENGINE_FIELDS(AnimatorCondition, parameter, value)
};

struct AnimatorTransition {
    std::string from;  // a state name; empty = from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;               // in clip lengths of the state left
    bool canTransitionToSelf = false;  // from any state: may restart the state it leads to
    ENGINE_FIELDS(AnimatorTransition, from, to, conditions, hasExitTime, exitTime, canTransitionToSelf)

    // Building in code.
    AnimatorTransition& When(std::string parameter, bool value = true);
    AnimatorTransition& AtExitTime(float exitTime = 1);
};

struct AnimatorController {
    static constexpr const char* kAssetKind = "AnimatorController";

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty = the first state
    ENGINE_FIELDS(AnimatorController, parameters, states, transitions, defaultState)

    // Building in code.
    AnimatorController& AddParameter(std::string name, AnimatorParameterType type, bool defaultBool = false);
    AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr);
    AnimatorTransition& AddTransition(std::string from, std::string to);
    AnimatorTransition& AddAnyStateTransition(std::string to);
};

}  // namespace Engine

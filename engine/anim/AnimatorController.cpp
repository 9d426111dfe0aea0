/*
 * Stores parameter types as text in JSON and builds controllers in code by appending to their
 * lists. Names are not checked here, so a transition may be added before the states it names;
 * Animator resolves them when it compiles.
 */
#include "engine/anim/AnimatorController.h"

namespace Engine {

void EngineJsonWrite(Json::Writer& out, const AnimatorParameterType& type) {
    out.String(type == AnimatorParameterType::Trigger ? "Trigger" : "Bool");
}

bool EngineJsonRead(const nlohmann::ordered_json& in, AnimatorParameterType& type) {
    // Tested first because get_ref throws on a value of another type. On any failure the caller's
    // type is left unchanged.
    if (!in.is_string()) return false;
    const auto& name = in.get_ref<const std::string&>();
    if (name == "Bool") {
        type = AnimatorParameterType::Bool;
    } else if (name == "Trigger") {
        type = AnimatorParameterType::Trigger;
    } else {
        return false;
    }
    return true;
}

AnimatorTransition& AnimatorTransition::When(std::string parameter, bool value) {
    conditions.push_back({std::move(parameter), value});
    return *this;
}

AnimatorTransition& AnimatorTransition::AtExitTime(float time) {
    hasExitTime = true;
    exitTime = time;
    return *this;
}

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorParameterType type, bool defaultBool) {
    parameters.push_back({std::move(name), type, defaultBool});
    return *this;
}

AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip) {
    // The returned reference points into the vector, so finish with it before the next AddState,
    // which may move the elements. AddTransition's result has the same limit.
    AnimatorState& state = states.emplace_back();
    state.name = std::move(name);
    state.motion = std::move(clip);
    return state;
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    AnimatorTransition& t = transitions.emplace_back();
    t.from = std::move(from);
    t.to = std::move(to);
    return t;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) { return AddTransition({}, std::move(to)); }

}  // namespace Engine

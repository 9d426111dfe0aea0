#pragma once
// A tap fires the item animator's "interact" trigger; the animator's own transitions decide
// what plays (a door that opens on one tap and closes on the next, say).
#include <cstdint>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "world/entities/IInteractable.h"

namespace Game {

class EntityAnimatorWithToggleInteractAnimation : public Engine::Component, public IInteractable {
public:
    static constexpr std::string_view interactParameterName = "interact";
    static std::uint32_t InteractParameterId() { return Engine::Animator::StringToHash(interactParameterName); }

    Engine::Ref<Engine::Animator> animator;  // set in the template

    void Interact() override {
        if (Engine::Animator* a = animator.Get()) a->SetTrigger(InteractParameterId());
    }
};

}  // namespace Game

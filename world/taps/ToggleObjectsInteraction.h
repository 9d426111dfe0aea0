#pragma once
// A tap switches each of the listed objects on or off (each flips its own active state).
#include <vector>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "world/entities/IInteractable.h"

namespace Game {

class ToggleObjectsInteraction : public Engine::Component, public IInteractable {
public:
    std::vector<Engine::Ref<Engine::GameObject>> toggableObjects;

    void Interact() override { ToggleAll(toggableObjects); }

    // Flips the active state of each live object of the list.
    static void ToggleAll(const std::vector<Engine::Ref<Engine::GameObject>>& objects) {
        for (const auto& ref : objects)
            if (Engine::GameObject* object = ref.Get()) object->SetActive(!object->activeSelf());
    }
};

}  // namespace Game

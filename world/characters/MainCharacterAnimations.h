#pragma once
// The main character's reactions on its animator: dragging while an item is carried, aiming
// and shooting the snap camera, a found hidden object, and a quick snap.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"

namespace Game {

class MainCharacterAnimations : public Engine::Component {
public:
    static inline const std::uint32_t snapParameter = Engine::Animator::StringToHash("Snap");
    static inline const std::uint32_t snapAimParameter = Engine::Animator::StringToHash("SnapAim");
    static inline const std::uint32_t snapShootParameter = Engine::Animator::StringToHash("SnapShoot");
    static inline const std::uint32_t draggingParameter = Engine::Animator::StringToHash("Dragging");
    static inline const std::uint32_t hiddenObjectFoundParameter = Engine::Animator::StringToHash("HiddenObjectFound");

    Engine::Ref<Engine::Animator> animator;

    // The last one created (null once it is gone).
    static MainCharacterAnimations* Instance() { return instance.Get(); }

    void SetSnapAim(bool aiming);
    void TriggerSnapShoot();
    void TriggerObjectFoundAnimation();
    void TriggerSnapAnimation();

    void Awake() override;
    // Dragging follows the level's grab controller (not dragging without one).
    void Update() override;

private:
    static inline Engine::Ref<MainCharacterAnimations> instance;
};

}  // namespace Game

#pragma once
// A tap plays the item's interact clip from its start and, when it ends, goes back to the
// idle clip (when there is one). Without an interact clip a tap does nothing.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "world/entities/IInteractable.h"

namespace Game {

class EntityInteractAnimation : public Engine::Component, public IInteractable {
public:
    static constexpr std::string_view interactParameterName = "interact";
    static std::uint32_t InteractParameterId() { return Engine::Animator::StringToHash(interactParameterName); }

    std::shared_ptr<const Engine::AnimationClip> idle;
    std::shared_ptr<const Engine::AnimationClip> interact;

    // Finds the animator and the clip player below the item and starts the idle clip.
    void Awake() override;
    void OnDestroy() override;
    void Interact() override;
    void SetIdle();
    static bool HasParameter(std::string_view name, const Engine::Animator* animator);

    bool IsEnabled() const { return isEnabled; }
    Engine::ClipPlayer* ClipPlayer() const { return clipPlayer.Get(); }

private:
    void OnClipEnded();

    bool isEnabled = false;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::ClipPlayer> clipPlayer;
    std::uint64_t endedSubscription = 0;
    // Only the end of our own interact clip goes back to idle.
    bool playingInteract = false;
};

}  // namespace Game

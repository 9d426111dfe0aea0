/*
 * Awake finds the clip player, listens for clip ends and starts the idle clip. A tap switches to
 * the interact clip, and its end event leads back through SetIdle.
 */
#include "world/taps/EntityInteractAnimation.h"

#include "engine/object/GameObject.h"

namespace Game {

void EntityInteractAnimation::Awake() {
    animator = GetComponentInChildren<Engine::Animator>(true);
    clipPlayer = GetComponentInChildren<Engine::ClipPlayer>(true);
    if (Engine::ClipPlayer* player = clipPlayer.Get())
        endedSubscription = player->onClipEnded.Subscribe(*this, [this] { OnClipEnded(); });
    isEnabled = interact != nullptr;
    SetIdle();
}

void EntityInteractAnimation::OnDestroy() {
    if (Engine::ClipPlayer* player = clipPlayer.Get()) player->onClipEnded.Remove(endedSubscription);
    endedSubscription = 0;
}

void EntityInteractAnimation::SetIdle() {
    playingInteract = false;
    if (Engine::ClipPlayer* player = clipPlayer.Get(); player && idle) player->Play(idle);
}

void EntityInteractAnimation::Interact() {
    if (!isEnabled) return;
    Engine::ClipPlayer* player = clipPlayer.Get();
    if (!player) return;
    // Set before Play, so an end reported from within that call would still be recognized.
    playingInteract = true;
    player->Play(interact, 0);
}

void EntityInteractAnimation::OnClipEnded() {
    Engine::ClipPlayer* player = clipPlayer.Get();
    // The flag ignores ends of clips not started by a tap, and the clip comparison ignores an end
    // once the player holds another clip.
    if (!playingInteract || !player || player->clip() != interact) return;
    SetIdle();
}

bool EntityInteractAnimation::HasParameter(std::string_view name, const Engine::Animator* animator) {
    return animator && animator->HasParameter(name);
}

}  // namespace Game

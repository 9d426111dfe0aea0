#pragma once
// A treasure chest: every tap switches it between its closed and open looks; the first tap of
// a visit to a story level records the opening with the progress tracker and pays the chest's
// coins and tickets, unless the opening is already in the level's archived progress (so a
// reset level does not pay twice). A chest whose opening is in the current progress shows
// open, and stops shaking, one frame after the level is ready.
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/time/Scheduler.h"
#include "world/entities/IInteractable.h"

namespace Game {

class Entity;
class StoppableShakeInteraction;

class SpecialChestInteraction : public Engine::Component, public IInteractable {
public:
    Engine::Ref<Game::Entity> entity;                             // the item's own
    std::vector<Engine::Ref<Engine::GameObject>> toggableObjects;  // the closed and the open look
    Engine::Ref<StoppableShakeInteraction> stoppableShakeInteraction;
    bool alreadyActivated = false;

    void Awake() override;
    void OnDestroy() override;
    void Interact() override;

    // The item carries coins or tickets (the progress tracker counts a level's chests by it).
    bool HasRewards() const;
    Game::Entity* Entity() const { return entity.Get(); }
    void TryGiveRewards();
    void ToggleVisuals();
    void GiveItems();

private:
    void OnLevelReady();

    std::uint64_t readySubscription = 0;
    Engine::TaskHandle loadRoutine;
};

}  // namespace Game

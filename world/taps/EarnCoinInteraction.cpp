/*
 * Whether the item pays is settled once in Awake, and only a paying item subscribes to its own
 * releases. Taps and releases both end in Interact, where one flag lets just the first successful
 * call pay.
 */
#include "world/taps/EarnCoinInteraction.h"

#include "core/startup/Global.h"
#include "core/wallet/Inventory.h"
#include "engine/object/GameObject.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityDefinition.h"
#include "world/entities/Grabbable.h"
#include "world/entities/LevelBuildState.h"
#include "core/saving/DesignedLevelQuery.h"

namespace Game {

void EarnCoinInteraction::Awake() {
    const Game::Entity* owner = entity.Get();
    const EntityDefinition* definition = owner ? owner->Definition() : nullptr;
    // An empty category would match an empty slot of the item's tags: it pays nothing.
    const CategoryTag* category = onlyCategory.Get();
    canEarn = definition && category && definition->TagSet().Contains(category);
    if (!canEarn) return;
    if (Game::Grabbable* grabbable = owner->Grabbable()) {
        releasedSource = grabbable;
        releasedSubscription = grabbable->onReleased.Subscribe(*this, [this] { Interact(); });
    }
}

void EarnCoinInteraction::OnDestroy() {
    if (Game::Grabbable* grabbable = releasedSource.Get()) grabbable->onReleased.Remove(releasedSubscription);
    releasedSubscription = 0;
}

void EarnCoinInteraction::Interact() {
    // A call refused here leaves the flag unset, so an item released while the level loads can
    // still pay later.
    if (!canEarn || LevelBuildState::IsLoading() || !DesignedLevelQuery::IsDesignedLevel() || amount <= 0 ||
        alreadyEarn)
        return;
    // Set before paying, so a call arriving during the payout finds the gift taken.
    alreadyEarn = true;
    if (Inventory* wallet = Global::IsReady() ? Global::Get<Inventory>() : nullptr) wallet->AddCoinsWithEffect(amount, transform().position());
}

}  // namespace Game

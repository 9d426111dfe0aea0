/*
 * Ties a chest's looks, its payout and the level's recorded progress together through one flag,
 * alreadyActivated. The flag is set either by the restore step that follows the level-ready signal
 * or by the first tap that passes the checks in TryGiveRewards. The restore step changes the looks
 * without paying; a tap runs the reward check first and then flips the visuals, whatever that
 * check decided.
 */
#include "world/taps/SpecialChestInteraction.h"

#include "core/startup/Global.h"
#include "core/wallet/Inventory.h"
#include "world/entities/Entity.h"
#include "world/entities/LevelReadySignal.h"
#include "core/saving/DesignedLevelQuery.h"
#include "world/taps/ILevelProgressTracker.h"
#include "world/taps/StoppableShakeInteraction.h"
#include "world/taps/ToggleObjectsInteraction.h"

namespace Game {

void SpecialChestInteraction::Awake() {
    // The level-ready signal only ever comes from a level loader, so without one this waits
    // for nothing.
    readySubscription = LevelReadySignal::onLevelReady().Subscribe(*this, [this] { OnLevelReady(); });
}

void SpecialChestInteraction::OnDestroy() {
    LevelReadySignal::onLevelReady().Remove(readySubscription);
    readySubscription = 0;
}

void SpecialChestInteraction::OnLevelReady() {
    if (Global::GameState() != GameState::Gameplay) return;
    // The tracker reads the level's saved progress when the level is ready too: one frame
    // later the current progress is the one to show.
    loadRoutine.Kill();
    // Because the earlier handle is killed first, a second ready signal within the one-frame wait
    // leaves a single pending restore. Two of them would flip the visuals twice and show the chest
    // closed again.
    loadRoutine = Engine::Sequence(this)
                      .WaitFrames(1)
                      .Call([this] {
                          const ILevelProgressTracker* tracker = ILevelProgressTracker::Installed();
                          const Game::Entity* owner = entity.Get();
                          if (!tracker || !owner || !tracker->IsTracking()) return;
                          if (!ILevelProgressTracker::Lists(tracker->CurrentProgress(), owner->InstanceId())) return;
                          if (StoppableShakeInteraction* shake = stoppableShakeInteraction.Get()) shake->Stop();
                          // This is a flip and not a set, so it relies on the objects still
                          // standing in their closed look.
                          ToggleVisuals();
                          alreadyActivated = true;
                      })
                      .Start();
}

bool SpecialChestInteraction::HasRewards() const {
    const Game::Entity* owner = entity.Get();
    return owner && (owner->CoinsValue() > 0 || owner->TicketsValue() > 0);
}

void SpecialChestInteraction::Interact() {
    TryGiveRewards();
    ToggleVisuals();
}

void SpecialChestInteraction::TryGiveRewards() {
    if (!HasRewards() || Global::GameState() != GameState::Gameplay || !DesignedLevelQuery::IsDesignedLevel() ||
        alreadyActivated)
        return;
    alreadyActivated = true;
    // The pointer needs no check here: HasRewards has just returned true, which it does only for a
    // live entity.
    const std::string& id = entity.Get()->InstanceId();
    ILevelProgressTracker* tracker = ILevelProgressTracker::Installed();
    // The opening is recorded even when the archive already lists it; the archive only withholds
    // the payment. With no tracker installed there is no archive to ask, so the chest pays.
    if (tracker) tracker->AddSpecialInteraction(id);
    if (!tracker || !ILevelProgressTracker::Lists(tracker->ArchivedProgress(), id)) GiveItems();
}

void SpecialChestInteraction::GiveItems() {
    const Game::Entity* owner = entity.Get();
    Inventory* wallet = Global::IsReady() ? Global::Get<Inventory>() : nullptr;
    if (!owner || !wallet) return;
    const Engine::Vec3 at = owner->transform().position();
    // Each currency is paid on its own: a chest with 50 coins and 0 tickets makes only the coin
    // call.
    if (owner->CoinsValue() > 0) wallet->AddCoinsWithEffect(owner->CoinsValue(), at);
    if (owner->TicketsValue() > 0) wallet->AddTicketsWithEffect(owner->TicketsValue(), at);
}

void SpecialChestInteraction::ToggleVisuals() { ToggleObjectsInteraction::ToggleAll(toggableObjects); }

}  // namespace Game

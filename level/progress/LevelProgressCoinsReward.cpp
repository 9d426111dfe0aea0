/*
 * Turns finds in a designed level into coins and tickets, skipping what the archive already holds.
 * Start looks up each registry once and subscribes to it, so the registries must exist by then.
 * Snaps and fairies are paid at once, while a hidden object becomes a pending payment that a
 * delayed call settles through PayPending. The pending list records the coins still owed: an entry
 * leaves it when settled, and OnDestroy pays the remainder as one sum.
 */
#include "level/progress/LevelProgressCoinsReward.h"

#include <algorithm>

#include "core/saving/SaveProgressManager.h"
#include "core/startup/Global.h"
#include "core/wallet/Inventory.h"
#include "engine/base/Log.h"
#include "level/loading/LevelLoader.h"
#include "level/fairies/FairiesController.h"
#include "level/hidden/HiddenObjectsController.h"
#include "level/progress/LevelProgressTracker.h"
#include "level/snaps/PhotoSetsManager.h"
#include "level/snaps/RuntimePhotoSet.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityDefinition.h"

namespace Game::InventorySystem {

using Scripts::HiddenSystem::HiddenObjectFind;
using Project::SavingSystem::LevelProgressData;
using Project::SavingSystem::LevelProgressTracker;

namespace {

Inventory* Wallet() { return Global::IsReady() ? Global::Get<Inventory>() : nullptr; }

const LevelProgressData* Archive() {
    // The pointer is borrowed from the tracker's shared record, so it is meant for immediate use
    // and not for keeping.
    const LevelProgressTracker* tracker = LevelProgressTracker::Instance();
    return tracker ? tracker->ArchivedLevelProgressData().get() : nullptr;
}

bool Holds(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool ArchiveHoldsHiddenObject(const HiddenObjectFind& find) {
    const LevelProgressData* archive = Archive();
    // Without an archive nothing counts as found before, so the find is paid.
    if (!archive) return false;
    const std::string definitionId = find.definition ? find.definition->Id() : std::string();
    return std::any_of(archive->hiddenObjectsFoundData.begin(), archive->hiddenObjectsFoundData.end(),
                       [&](const auto& entry) {
                           // The definition and the instance must both match; another instance of
                           // the same definition still earns coins.
                           return entry.entityDefinitionGuid == definitionId &&
                                  Holds(entry.entitiesFoundInstanceGuid, find.instanceId);
                       });
}

bool IsDesignedLevel() {
    const auto* loader = LevelEditor::LevelLoader::Instance();
    return loader && loader->IsDesignedLevel();
}

}  // namespace

void LevelProgressCoinsReward::Start() {
    levelCanGiveCoins = IsDesignedLevel();
    if (!levelCanGiveCoins) return;
    if (auto* loader = LevelEditor::LevelLoader::Instance())
        subscriptions += loader->onLevelLoadFinished.Subscribe([this] { levelCanGiveCoins = IsDesignedLevel(); });
    if (auto* hidden = Scripts::HiddenSystem::HiddenObjectsController::Instance())
        subscriptions += hidden->onFoundEntityInstance.Subscribe(
            [this](const HiddenObjectFind& find) { OnFoundEntityInstance(find); });
    if (auto* snaps = ThumbnailCreatorUtilities::PhotoSetsManager::Instance())
        subscriptions += snaps->onPhotoSetCompleted.Subscribe(
            [this](ThumbnailCreatorUtilities::RuntimePhotoSet* snap, Engine::Vec3 at) {
                if (snap && snap->PhotoSetData()) OnPhotoSetCompleted(*snap->PhotoSetData(), at.xy());
            });
    if (auto* fairies = Fairies::FairiesController::Instance())
        subscriptions += fairies->onFairyFound.Subscribe([this](Entity& item) { OnFairyFound(item); });
}

void LevelProgressCoinsReward::OnDestroy() {
    // Unsubscribing first keeps new finds from joining the list while it is being paid out.
    subscriptions.Clear();
    if (pending.empty()) return;
    // The level is being left with coins still owed: pay them now, without the flight.
    Inventory* wallet = Wallet();
    int owed = 0;
    for (PendingPayment& payment : pending) {
        // The delayed call is cancelled so that it cannot run after its coins have gone into the
        // sum.
        payment.task.Kill();
        // A saturating sum stops at the integer limit instead of overflowing.
        owed = Inventory::SaturatingAdd(owed, payment.coins);
    }
    pending.clear();
    if (!wallet) {
        Engine::Log::Error("The level was left with " + std::to_string(owed) + " coins owed and no wallet to pay them",
                           GetName());
        return;
    }
    wallet->AddCoins(owed);
    if (auto* saves = Project::SavingSystem::SaveProgressManager::Instance()) saves->Save(false);
}

void LevelProgressCoinsReward::OnFoundEntityInstance(const HiddenObjectFind& find) {
    if (!levelCanGiveCoins || ArchiveHoldsHiddenObject(find)) return;
    PendingPayment payment;
    payment.id = nextPaymentId++;
    // An object worth 5 pays 5; one worth 0 or less pays the default.
    payment.coins = find.entity.CoinsValue() > 0 ? find.entity.CoinsValue() : defaultCoinsPerFoundObject;
    // The position is stored now, so the payment does not need the entity once the delay is over.
    payment.at = find.position;
    // The call captures the id and not a pointer to the entry, because the vector moves its
    // elements when it grows or erases.
    const std::uint64_t id = payment.id;
    payment.task = Engine::Scheduler::DelayedCall(kHiddenObjectPayDelay, [this, id] { PayPending(id); }, this);
    pending.push_back(payment);
}

void LevelProgressCoinsReward::PayPending(std::uint64_t id) {
    const auto it = std::find_if(pending.begin(), pending.end(), [id](const PendingPayment& p) { return p.id == id; });
    if (it == pending.end()) return;
    // Copied before the erase invalidates the iterator, and erased before paying, so a repeated
    // call for this id finds nothing.
    const PendingPayment payment = *it;
    pending.erase(it);
    if (payment.coins <= 0) return;
    if (Inventory* wallet = Wallet())
        wallet->AddCoinsWithEffect(payment.coins, payment.at);
    else
        Engine::Log::Error("No wallet to pay " + std::to_string(payment.coins) + " coins for a found object", GetName());
}

void LevelProgressCoinsReward::OnPhotoSetCompleted(const Project::SavingSystem::PhotoSetData& snap,
                                                   Engine::Vec2 position) {
    if (!levelCanGiveCoins) return;
    if (const LevelProgressData* archive = Archive(); archive && Holds(archive->completedSnapsGuids, snap.guid)) return;
    Inventory* wallet = Wallet();
    if (!wallet) return;
    const Engine::Vec3 at{position.x, position.y, 0};
    // Coins and tickets are judged separately, so a snap can pay both, one or neither. There is no
    // default amount as there is for hidden objects.
    if (snap.coinsValue > 0) wallet->AddCoinsWithEffect(snap.coinsValue, at);
    if (snap.ticketsValue > 0) wallet->AddTicketsWithEffect(snap.ticketsValue, at);
}

void LevelProgressCoinsReward::OnFairyFound(const Entity& item) {
    if (!levelCanGiveCoins) return;
    if (const LevelProgressData* archive = Archive();
        archive && Holds(archive->foundFairiesInstanceGuids, item.InstanceId()))
        return;
    Inventory* wallet = Wallet();
    if (!wallet) return;
    // Paid without delay, so the fairy's position can be read directly from the entity.
    const Engine::Vec3 at = item.transform().position();
    if (item.CoinsValue() > 0) wallet->AddCoinsWithEffect(item.CoinsValue(), at);
    if (item.TicketsValue() > 0) wallet->AddTicketsWithEffect(item.TicketsValue(), at);
}

}  // namespace Game::InventorySystem

#pragma once
// Pays for first finds in a story level: coins for a hidden object (1.5 s after the find, from
// where the item stood), coins and tickets for a completed snap and for a found fairy (at
// once). A find already in the level's archived progress, made before the player reset the
// level, pays nothing.
//
// A hidden object's payment is taken at the find (its amount and position), so it is paid even
// when the item is gone before the delay ends; when the level itself is left first, what is
// still owed is paid at once, without the flying coins, and saved. The find is recorded at
// once, so a payment lost here could never be made again.
#include <cstdint>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/time/Scheduler.h"
#include "level/records/PhotoSetData.h"

namespace Game {
class Entity;
}
namespace Game::Scripts::HiddenSystem {
struct HiddenObjectFind;
}

namespace Game::InventorySystem {

class LevelProgressCoinsReward : public Engine::Component {
public:
    static constexpr float kHiddenObjectPayDelay = 1.5f;

    // Coins for a found hidden object whose item carries none.
    std::int32_t defaultCoinsPerFoundObject = 10;
    // Offered to the level designer; what a snap pays is the snap's own.
    std::int32_t coinsPerCompletedSnap = 50;
    // The level shown is a story level.
    bool levelCanGiveCoins = false;

    void Start() override;
    void OnDestroy() override;

    // Hidden-object payments found but not paid yet.
    int PendingPayments() const { return static_cast<int>(pending.size()); }

private:
    struct PendingPayment {
        std::uint64_t id = 0;
        int coins = 0;
        Engine::Vec3 at{};
        Engine::TaskHandle task;
    };

    void OnFoundEntityInstance(const Scripts::HiddenSystem::HiddenObjectFind& find);
    void OnPhotoSetCompleted(const Project::SavingSystem::PhotoSetData& snap, Engine::Vec2 position);
    void OnFairyFound(const Entity& item);
    void PayPending(std::uint64_t id);

    std::vector<PendingPayment> pending;
    std::uint64_t nextPaymentId = 1;
    Engine::SubscriptionSet subscriptions;
};

}  // namespace Game::InventorySystem

#pragma once
// The wallet service (below "Global"): coins, tickets and unlocked item definitions. The
// values live in the save record, so the wallet is as persistent as the save file; nothing
// here writes it except the delayed save after a reward paid with an effect.
//
// Amounts are never negative: a negative add or spend is refused with a logged error, and
// balances and totals stop at the largest count instead of wrapping round.
#include <cstdint>

#include "core/saving/SaveData.h"
#include "engine/object/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "foundation/definitions/BaseDefinition.h"
#include "foundation/utils/IService.h"

namespace Game {

class Inventory : public Engine::Component, public Quellis::Utils::ServiceLocatorPattern::IService {
public:
    // How long after an effect's start the record is written.
    static constexpr float kEffectSaveDelay = 3.f;

    Engine::Event<> onCoinsAdded;
    Engine::Event<> onCoinsAmountChanged;
    Engine::Event<> onTicketsAdded;
    Engine::Event<> onTicketsAmountChanged;

    // 0 without a save manager.
    int Coins() const;
    int Tickets() const;

    void AddCoins(int amount);
    bool SpendCoins(int amount);
    bool CanAffordCoinCost(int cost) const;
    // Flies `amount` coins from worldPosition to the coin counter; each arrival credits one.
    void AddCoinsWithEffect(int amount, Engine::Vec3 worldPosition);

    void AddTickets(int amount);
    bool SpendTickets(int amount);
    bool CanAffordTicketsCost(int cost) const;
    void AddTicketsWithEffect(int amount, Engine::Vec3 worldPosition);

    // Appends the definition's id (a second add lists it twice).
    void AddEntity(const Quellis::Definitions::BaseDefinition& entityDefinition);
    bool IsAlreadyUnlocked(const Quellis::Definitions::BaseDefinition& entityDefinition) const;
    // A pack (anything with an `entities` list of definition pointers) is unlocked when all
    // its items are; an empty pack is. A missing entry counts as locked.
    template <class ItemPack>
        requires requires(const ItemPack& p) { p.entities.begin(); }
    bool IsAlreadyUnlocked(const ItemPack& pack) const {
        for (const auto& entity : pack.entities)
            if (!entity || !IsAlreadyUnlocked(*entity)) return false;
        return true;
    }

    // a + b for counts, stopping at the largest int.
    static int SaturatingAdd(int a, int b);

private:
    Project::SavingSystem::SaveData* Data() const;
    void ScheduleEffectSave();
};

}  // namespace Game

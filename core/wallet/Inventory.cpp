/*
 * Keeps the coin and ticket balances, the earned and spent totals and the unlocked entities, all
 * directly in the save manager's data. Each change looks that data up anew, alters it and then
 * raises events, so listeners read the new balance. The plain add and spend calls do not ask for a
 * save themselves. The effect variants hand the amount to a particles controller, which credits it
 * later, or credit it at once if no effect starts, and then schedule a save.
 */
#include "core/wallet/Inventory.h"

#include <limits>
#include <string>

#include "core/audio/Audios.h"
#include "core/saving/SaveProgressManager.h"
#include "core/wallet/CoinParticlesController.h"
#include "core/wallet/TicketParticlesController.h"
#include "engine/base/Log.h"
#include "engine/time/Scheduler.h"

namespace Game {

namespace {

// Returns true when the caller must stop. Zero passes, so adding or spending 0 still raises the
// change events.
bool RefuseNegative(int amount, const char* what) {
    if (amount >= 0) return false;
    Engine::Log::Error(std::string("Refused a negative amount (") + std::to_string(amount) + ") in " + what,
                       "Inventory");
    return true;
}

}  // namespace

// Clamps instead of wrapping: with a 32-bit int, 2147483640 + 10 gives 2147483647.
int Inventory::SaturatingAdd(int a, int b) {
    int sum = 0;
    // A sum can only overflow when both operands have the same sign, so the sign of b alone tells
    // which limit was passed.
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return sum;
}

// The pointer refers to data owned by the save manager; callers use it within one call and do not
// store it. Null means no manager, and each caller handles that.
Project::SavingSystem::SaveData* Inventory::Data() const {
    auto* manager = Project::SavingSystem::SaveProgressManager::Instance();
    if (!manager) {
        Engine::Log::Error("There is no save manager: the wallet cannot be read or changed", "Inventory");
        return nullptr;
    }
    return &manager->SaveData();
}

// Reads as 0 without a save manager, so a positive cost is then not affordable.
int Inventory::Coins() const {
    const auto* data = Data();
    return data ? data->coins : 0;
}

int Inventory::Tickets() const {
    const auto* data = Data();
    return data ? data->tickets : 0;
}

void Inventory::AddCoins(int amount) {
    if (RefuseNegative(amount, "AddCoins")) return;
    auto* data = Data();
    if (!data) return;
    data->coins = SaturatingAdd(data->coins, amount);
    // The lifetime total saturates separately from the balance, and spending does not lower it.
    data->playerStats.coinsEarned = SaturatingAdd(data->playerStats.coinsEarned, amount);
    // The added event comes first and is raised only here; spending raises just the amount change,
    // so a display animates on gains but refreshes on both.
    onCoinsAdded.Invoke();
    onCoinsAmountChanged.Invoke();
}

// All or nothing: with 30 coins, a cost of 50 returns false and changes nothing, while a cost of
// 30 leaves 0.
bool Inventory::SpendCoins(int amount) {
    if (RefuseNegative(amount, "SpendCoins")) return false;
    auto* data = Data();
    if (!data || data->coins < amount) return false;
    // Cannot go below zero, as amount is now known to lie between 0 and the balance.
    data->coins -= amount;
    data->playerStats.coinsSpent = SaturatingAdd(data->playerStats.coinsSpent, amount);
    onCoinsAmountChanged.Invoke();
    return true;
}

bool Inventory::CanAffordCoinCost(int cost) const { return Coins() >= cost; }

// Follows AddCoins step by step with the ticket fields and events; a change to one usually belongs
// in the other.
void Inventory::AddTickets(int amount) {
    if (RefuseNegative(amount, "AddTickets")) return;
    auto* data = Data();
    if (!data) return;
    data->tickets = SaturatingAdd(data->tickets, amount);
    data->playerStats.ticketsEarned = SaturatingAdd(data->playerStats.ticketsEarned, amount);
    onTicketsAdded.Invoke();
    onTicketsAmountChanged.Invoke();
}

bool Inventory::SpendTickets(int amount) {
    if (RefuseNegative(amount, "SpendTickets")) return false;
    auto* data = Data();
    // Checked before any write, so a refused purchase leaves balance, statistics and listeners
    // untouched.
    if (!data || data->tickets < amount) return false;
    data->tickets -= amount;
    data->playerStats.ticketsSpent = SaturatingAdd(data->playerStats.ticketsSpent, amount);
    onTicketsAmountChanged.Invoke();
    return true;
}

bool Inventory::CanAffordTicketsCost(int cost) const { return Tickets() >= cost; }

void Inventory::ScheduleEffectSave() {
    // Whatever has arrived by then is written; later arrivals reach the file with the next save.
    Engine::Scheduler::DelayedCall(
        kEffectSaveDelay,
        [] {
            if (auto* manager = Project::SavingSystem::SaveProgressManager::Instance()) manager->Save(false);
        },
        &gameObject());
}

// The balance need not have risen on return: with an effect running, 5 coins are credited one by
// one as they land, and without one all 5 are added here.
void Inventory::AddCoinsWithEffect(int amount, Engine::Vec3 worldPosition) {
    if (RefuseNegative(amount, "AddCoinsWithEffect")) return;
    // Nothing flies for no coins, yet the reward still sounds and the record is still written.
    auto* controller = CoinParticlesController::Instance();
    // Spawn returns false only when no effect was started and nothing credited, so the fallback
    // cannot pay the reward twice.
    if (amount > 0 && (!controller || !controller->Spawn(amount, worldPosition))) {
        // No counter to fly to: the reward is still the player's.
        Engine::Log::Warning("No coin effect could be shown; the coins are credited at once", "Inventory");
        AddCoins(amount);
    }
    Audio::Audios::Play(Audio::Audios::Coin_Earned);
    ScheduleEffectSave();
}

void Inventory::AddTicketsWithEffect(int amount, Engine::Vec3 worldPosition) {
    if (RefuseNegative(amount, "AddTicketsWithEffect")) return;
    auto* controller = TicketParticlesController::Instance();
    // For an amount of 0 the whole condition is false: no effect, no warning and no credit, only
    // the sound and the save.
    if (amount > 0 && (!controller || !controller->Spawn(amount, worldPosition))) {
        Engine::Log::Warning("No ticket effect could be shown; the tickets are credited at once", "Inventory");
        AddTickets(amount);
    }
    Audio::Audios::Play(Audio::Audios::Ticket_Earned);
    ScheduleEffectSave();
}

// Appends without looking for an existing entry, so adding the same definition twice stores its id
// twice. No event is raised and no save requested.
void Inventory::AddEntity(const Quellis::Definitions::BaseDefinition& entityDefinition) {
    if (auto* data = Data()) data->unlockedEntitiesDefinitionsGuids.push_back(entityDefinition.Id());
}

// Without a save manager everything counts as locked.
bool Inventory::IsAlreadyUnlocked(const Quellis::Definitions::BaseDefinition& entityDefinition) const {
    const auto* data = Data();
    return data && data->IsEntityUnlocked(entityDefinition);
}

}  // namespace Game

#pragma once
#include "engine/base/Reflect.h"

namespace Project::SavingSystem {

// Player counters (the wallet, the shop and the level editor keep them).
struct PlayerStatsData {
    int coinsEarned = 0;
    int coinsSpent = 0;
    int ticketsEarned = 0;
    int ticketsSpent = 0;
    int shopPackBoughtCount = 0;
    int amountOfLevelEditorObjectsPlaced = 0;
    int amountOfLevelEditorObjectsDeleted = 0;
    int maxAmountOfLevelEditorUniqueObjectsPlacedInSameLevel = 0;

    ENGINE_FIELDS(PlayerStatsData, coinsEarned, coinsSpent, ticketsEarned, ticketsSpent, shopPackBoughtCount,
                  amountOfLevelEditorObjectsPlaced, amountOfLevelEditorObjectsDeleted,
                  maxAmountOfLevelEditorUniqueObjectsPlacedInSameLevel)
};

}  // namespace Project::SavingSystem

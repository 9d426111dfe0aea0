#pragma once
#include <string>
#include <vector>

#include "engine/base/Reflect.h"

namespace Project::SavingSystem {

// The keys of the tutorials the player has completed.
struct PlayerTutorialCompletionData {
    std::vector<std::string> doneTutorialsList;

    ENGINE_FIELDS(PlayerTutorialCompletionData, doneTutorialsList)

    bool IsDone(const std::string& key) const;
    // Appends unless already done.
    void Add(const std::string& key);
};

}  // namespace Project::SavingSystem

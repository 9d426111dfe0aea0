/*
 * Keeps completed keys in the order they were added; Add searches the list through IsDone first,
 * so it introduces no duplicates.
 */
#include "core/saving/PlayerTutorialCompletionData.h"

#include <algorithm>

namespace Project::SavingSystem {

bool PlayerTutorialCompletionData::IsDone(const std::string& key) const {
    return std::find(doneTutorialsList.begin(), doneTutorialsList.end(), key) != doneTutorialsList.end();
}

void PlayerTutorialCompletionData::Add(const std::string& key) {
    if (!IsDone(key)) doneTutorialsList.push_back(key);
}

}  // namespace Project::SavingSystem

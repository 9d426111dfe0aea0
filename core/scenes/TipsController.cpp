/*
 * Draws tips at random without repeats: each draw moves a key from the pool to the seen list in
 * the save data, and an empty pool starts a new round.
 */
#include "core/scenes/TipsController.h"

#include <algorithm>

#include "core/localization/VennickLocalization.h"
#include "core/saving/SaveProgressManager.h"
#include "foundation/utils/ArrayExtension.h"

namespace Game {

std::string TipsController::GetTip() {
    if (keys.empty()) return {};
    auto* saves = Project::SavingSystem::SaveProgressManager::Instance();
    std::vector<std::string> scratch;  // no save manager: nothing is remembered
    std::vector<std::string>& seen = saves ? saves->SaveData().tipsSeen : scratch;
    // Built on the first call from what the saved list leaves over: with keys A, B, C and A seen,
    // the pool is B and C.
    if (!isReady) {
        for (const auto& key : keys)
            if (std::find(seen.begin(), seen.end(), key) == seen.end()) keyPool.push_back(key);
        isReady = true;
    }
    if (keyPool.empty()) {
        // Cleared with the refill, or the next run could not tell which tips this round has used.
        seen.clear();
        keyPool = keys;
    }
    // A copy, because the pool's element is erased before the translation is looked up.
    const std::string key = Quellis::Utils::ArrayExtension::GetRandomElement(keyPool);
    seen.push_back(key);
    keyPool.erase(std::find(keyPool.begin(), keyPool.end(), key));
    return Project::Localization::VennickLocalization::GetTranslation("Tips", key, true);
}

}  // namespace Game

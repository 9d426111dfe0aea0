#include "app/StoryLevelChoice.h"

#include "engine/data/Assets.h"
#include "level/database/LevelsDatabase.h"

namespace App {

std::shared_ptr<Game::LevelEditor::DesignedLevelMetaData> FindStoryLevel(const std::string& nameOrGuid) {
    using Game::LevelEditor::DesignedLevelMetaData;
    using Game::LevelEditor::LevelsDatabase;
    if (nameOrGuid.empty()) return nullptr;
    for (const char* list : {"Main", "Extras"}) {
        const auto levels = Engine::Assets::Load<LevelsDatabase>(list);
        if (!levels) continue;
        for (const auto& ref : levels->Levels())
            if (ref.Name() == nameOrGuid) return Engine::Assets::Load<DesignedLevelMetaData>(ref.Name());
        if (auto byGuid = levels->GetSharedLevelFromId(nameOrGuid)) return byGuid;
    }
    return nullptr;
}

}  // namespace App

/*
 * Finds a story level by name or guid, and later hands it to the level configuration. main calls
 * FindStoryLevel before the application runs; the result travels through StartGame and the
 * start-up scene's builder into the component's level field, which Start empties.
 */
#include "app/StoryLevelChoice.h"

#include "core/startup/Global.h"
#include "engine/base/Log.h"
#include "engine/data/Assets.h"
#include "level/database/LevelsDatabase.h"
#include "level/loading/LevelConfiguration.h"

namespace App {

void StoryLevelChoice::Start() {
    if (!level) return;
    auto* configuration = Game::Global::IsReady() ? Game::Global::Get<Game::LevelEditor::LevelConfiguration>() : nullptr;
    if (!configuration) {
        Engine::Log::Error("There is no level configuration to choose the story level in", GetName());
        return;
    }
    configuration->SetDesignLevel(std::move(level));
    level.reset();
}

std::shared_ptr<Game::LevelEditor::DesignedLevelMetaData> FindStoryLevel(const std::string& nameOrGuid) {
    using Game::LevelEditor::DesignedLevelMetaData;
    using Game::LevelEditor::LevelsDatabase;
    if (nameOrGuid.empty()) return nullptr;
    // Main is searched fully before Extras, so a guid match in Main comes before a name match in
    // Extras.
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

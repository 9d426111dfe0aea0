#pragma once
// The story level a developer asks for by name at start-up. Only levels listed in the story's
// level lists ("Main", "Extras") are found, by their asset name or their metadata guid; the
// text given never becomes a file name of its own. Placed in the start-up scene, the choice
// hands the level to the level configuration once the global services exist, before the
// start-up moves on to the level scene.
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "level/database/DesignedLevelMetaData.h"

namespace App {

class StoryLevelChoice : public Engine::Component {
public:
    std::shared_ptr<Game::LevelEditor::DesignedLevelMetaData> level;

    void Start() override;
};

// The listed story level named nameOrGuid, or null when no listed level has that name or guid.
std::shared_ptr<Game::LevelEditor::DesignedLevelMetaData> FindStoryLevel(const std::string& nameOrGuid);

}  // namespace App

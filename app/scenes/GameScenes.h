#pragma once

#include <memory>
#include <string>

#include "level/database/DesignedLevelMetaData.h"

namespace App {

// Registers every scene of the game by name.
void RegisterGameScenes();
// The scene the start-up moves on to (the main menu unless changed); false, with nothing
// changed, for a scene that is not registered or is a start-up scene itself.
bool SetFirstScene(const std::string& sceneName);
const std::string& FirstScene();
// The story level the start-up hands to the level configuration, once, before it moves on to
// the first scene (null: none).
void SetFirstLevel(std::shared_ptr<Game::LevelEditor::DesignedLevelMetaData> level);

}  // namespace App

#pragma once

#include <memory>
#include <string>

#include "level/database/DesignedLevelMetaData.h"

namespace App {

// Checks the content pack, registers every template and scene, and loads the first scene;
// the start-up then moves on to firstScene (the main menu when empty or unknown). With a story
// level, the start-up chooses it in the level configuration and moves on to the level scene,
// which builds it.
void StartGame(const std::string& firstScene = {},
               std::shared_ptr<Game::LevelEditor::DesignedLevelMetaData> firstLevel = nullptr);
// Makes every data-asset kind of the game known to the content checks.
void RegisterContentKinds();

}  // namespace App

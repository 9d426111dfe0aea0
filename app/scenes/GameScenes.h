#pragma once

#include <string>

namespace App {

// Registers every scene of the game by name.
void RegisterGameScenes();
// The scene the start-up moves on to (the main menu unless changed); false, with nothing
// changed, for a scene that is not registered or is a start-up scene itself.
bool SetFirstScene(const std::string& sceneName);
const std::string& FirstScene();

}  // namespace App

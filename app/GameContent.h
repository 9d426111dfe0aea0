#pragma once

#include <string>

namespace App {

// Checks the content pack, registers every template and scene, and loads the first scene;
// the start-up then moves on to firstScene (the main menu when empty or unknown).
void StartGame(const std::string& firstScene = {});
// Makes every data-asset kind of the game known to the content checks.
void RegisterContentKinds();

}  // namespace App

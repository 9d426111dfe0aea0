#pragma once

namespace App {

// Checks the content pack, registers every template and scene, and loads the first scene.
void StartGame();
// Makes every data-asset kind of the game known to the content checks.
void RegisterContentKinds();

}  // namespace App

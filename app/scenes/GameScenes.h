#pragma once

namespace App {

// Registers every scene of the game by name.
void RegisterGameScenes();

}  // namespace App

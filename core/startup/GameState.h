/*
 * Tells which phase the game is in; Global derives it from scene names and answers Startup while
 * it has no instance.
 */
#pragma once

namespace Game {

enum class GameState { Startup = 0, Gameplay = 1, LevelEditor = 2, Other = 3 };

}  // namespace Game

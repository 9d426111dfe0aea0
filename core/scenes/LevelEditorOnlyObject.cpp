/*
 * Tests the game state once, in Awake; a later change does not toggle the object.
 */
#include "core/scenes/LevelEditorOnlyObject.h"

#include "core/startup/Global.h"

namespace Game {

void LevelEditorOnlyObject::Awake() { gameObject().SetActive(Global::GameState() == GameState::LevelEditor); }

}  // namespace Game

#pragma once
// Adds level play's hidden objects to a level scene: the registry with its found effect, the
// finder, and the help hint below the gameplay part of the global object (one hint for the
// scenes that share it); fills the scene loader's hidden-object and help entries and gives
// every placed item its hidden element.
namespace Engine {
class GameObject;
}

namespace Game::LevelEditor {
class LevelLoader;
}

namespace Game::Scripts::HiddenSystem {

class HiddenObjectsController;

class HiddenObjectsSetup {
public:
    // loader may be null (a scene without a level build); the loader of the scene is then
    // looked up.
    static HiddenObjectsController& AddTo(LevelEditor::LevelLoader* loader = nullptr);
};

}  // namespace Game::Scripts::HiddenSystem

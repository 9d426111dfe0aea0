#pragma once
// The level's indicators on the play scene's heads-up canvas: the three objective badges in a
// row at the top of the screen, completed by the goal registries, and the level-name banner,
// whose hide notice the first-level tutorial controller takes.
#include "level/indicators/CompletedObjectiveUI.h"
#include "level/indicators/LevelNameIntroDisplay.h"

namespace Engine {
class GameObject;
}
namespace Game::Tutorials {
class TutorialsController;
}

namespace Game::UI::Common {

struct LevelIndicators {
    CompletedHiddenObjectiveUI* hidden = nullptr;
    CompletedSnapsObjectiveUI* snaps = nullptr;
    CompletedFairiesObjectiveUI* fairies = nullptr;
    LevelNameIntroDisplay* banner = nullptr;

    // Built after the level loader and the registries; tutorials may be null.
    static LevelIndicators AddTo(Engine::GameObject& hud, Tutorials::TutorialsController* tutorials);
};

}  // namespace Game::UI::Common

#pragma once
// A step for chosen story levels: `startDelay` seconds after such a level is built, its step
// opens unless it was completed before. A level is chosen when one of the listed level texts
// is named by the level's guid; a level without metadata (an online level opened from memory)
// or one of the player's own is never chosen.
#include <cstdint>
#include <vector>

#include "core/tutorial/TutorialPopUpController.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/time/Scheduler.h"
#include "level/database/LevelTextAsset.h"

namespace Game::LevelEditor {
class LevelLoader;
}

namespace Game::Tutorials {

class LevelSpecificTutorial : public Engine::Component {
public:
    std::vector<LevelEditor::LevelTextAsset> levelsMetaDataToIncludeTutorial;
    float startDelay = 3;
    Engine::Ref<TutorialPopUpController> popUpController;

    void Awake() override { Init(); }
    void OnDestroy() override;

    // Listens to the level-ready signal of the scene's loader.
    void Init();
    bool ShouldTutorialBeActiveInThisLevel() const;

private:
    void OnLevelLoadFinished();

    Engine::Ref<LevelEditor::LevelLoader> loader;
    std::uint64_t loadedSubscription = 0;
    Engine::TaskHandle pending;
};

}  // namespace Game::Tutorials

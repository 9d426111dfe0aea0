/*
 * Waits for the loader to report a finished level, checks that level's guid against the listed
 * texts, and asks the step to show after a delay. Init makes the subscription and OnDestroy takes
 * it back from the same loader.
 */
#include "meta/leveltutorials/LevelSpecificTutorial.h"

#include "level/loading/LevelLoader.h"
#include "level/tutorials/TutorialsController.h"

namespace Game::Tutorials {

void LevelSpecificTutorial::Init() {
    // Init is public and also runs from Awake; a second subscription would overwrite the stored
    // id, and the first could no longer be removed.
    if (loader) return;
    if (LevelEditor::LevelLoader* l = LevelEditor::LevelLoader::Instance()) {
        loader = l;
        loadedSubscription = l->onLevelLoadFinished.Subscribe(*this, [this] { OnLevelLoadFinished(); });
    }
}

void LevelSpecificTutorial::OnDestroy() {
    if (LevelEditor::LevelLoader* l = loader.Get()) l->onLevelLoadFinished.Remove(loadedSubscription);
    loader.Reset();
}

bool LevelSpecificTutorial::ShouldTutorialBeActiveInThisLevel() const {
    const LevelEditor::LevelLoader* l = loader ? loader.Get() : LevelEditor::LevelLoader::Instance();
    if (!l || !l->CurrentLevelMetaData()) return false;
    const std::string& guid = l->CurrentLevelMetaData()->guid;
    for (const auto& asset : levelsMetaDataToIncludeTutorial)
        if (TutorialsController::Names(asset, guid)) return true;
    return false;
}

void LevelSpecificTutorial::OnLevelLoadFinished() {
    TutorialPopUpController* step = popUpController.Get();
    if (!step || !ShouldTutorialBeActiveInThisLevel() || step->IsDone()) return;
    // The step is read again when the delay ends, since it may be gone by then.
    pending = Engine::Scheduler::DelayedCall(
        startDelay,
        [this] {
            if (TutorialPopUpController* s = popUpController.Get()) s->Show();
        },
        &gameObject());
}

}  // namespace Game::Tutorials

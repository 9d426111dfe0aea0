/*
 * Pops a badge through two routes that meet in Complete: the check after a level load, which
 * catches goals already met by restored progress, and the hook called when a goal is reached
 * during play. Each kind supplies its own check and sets its hook in Start. The hooks hold a plain
 * function that looks the badge up when called, so they keep no pointer to one.
 */
#include "level/indicators/CompletedObjectiveUI.h"

#include "core/audio/Audios.h"
#include "core/startup/Global.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "level/fairies/FairiesController.h"
#include "level/hidden/HiddenObjectsController.h"
#include "level/loading/LevelLoader.h"
#include "level/snaps/PhotoSetsManager.h"

namespace Game::UI::Common {

void CompletedObjectiveUI::Awake() {
    Hide();
    if (LevelEditor::LevelLoader* l = LevelEditor::LevelLoader::Instance()) {
        loader = l;
        loadedSubscription = l->onLevelLoadFinished.Subscribe(*this, [this] { CheckIfCompleted(); });
    }
}

void CompletedObjectiveUI::OnDestroy() {
    if (LevelEditor::LevelLoader* l = loader.Get()) l->onLevelLoadFinished.Remove(loadedSubscription);
    loader.Reset();
}

void CompletedObjectiveUI::Hide() {
    // Tweens are stopped before the scale is set, since a pop still running would write its own
    // scale over the zero.
    Engine::Tween::KillAll(&gameObject());
    transform().SetLocalScale({0, 0, 0});
    shown = false;
}

void CompletedObjectiveUI::Complete() {
    if (Global::GameState() != GameState::Gameplay) return;
    // A repeated completion starts over from zero and replays the pop: scale 0 to 2, then back to
    // 1.
    Hide();
    shown = true;
    Audio::Audios::Play(Audio::Audios::Objective_Completed);
    Engine::Transform& t = transform();
    Engine::Tween::Scale(t, kPopScale, kPopDuration).SetEase(Engine::Ease::OutBounce).OnComplete([&t] {
        Engine::Tween::Scale(t, 1.0f, kSettleDuration).SetEase(Engine::Ease::OutBack);
    });
}

void CompletedHiddenObjectiveUI::Start() {
    // This hook is static and can be set with no controller present. The snaps and fairies hooks
    // belong to an instance, which must exist by Start or they stay unset.
    Scripts::HiddenSystem::HiddenObjectsController::completeHiddenObjectsObjective =
        &CompleteFirstInScene<CompletedHiddenObjectiveUI>;
}

void CompletedHiddenObjectiveUI::CheckIfCompleted() {
    using Scripts::HiddenSystem::HiddenObjectsController;
    if (const HiddenObjectsController* hidden = HiddenObjectsController::Instance(); hidden && hidden->AreAllObjectsFound())
        Complete();
}

void CompletedSnapsObjectiveUI::Start() {
    if (auto* snaps = ThumbnailCreatorUtilities::PhotoSetsManager::Instance())
        snaps->hooks.completeSnapsObjective = &CompleteFirstInScene<CompletedSnapsObjectiveUI>;
}

void CompletedSnapsObjectiveUI::CheckIfCompleted() {
    if (const auto* snaps = ThumbnailCreatorUtilities::PhotoSetsManager::Instance(); snaps && snaps->AreAllSnapsCompleted())
        Complete();
}

void CompletedFairiesObjectiveUI::Start() {
    if (Fairies::FairiesController* fairies = Fairies::FairiesController::Instance())
        fairies->hooks.completeFairiesObjective = &CompleteFirstInScene<CompletedFairiesObjectiveUI>;
}

void CompletedFairiesObjectiveUI::CheckIfCompleted() {
    if (const Fairies::FairiesController* fairies = Fairies::FairiesController::Instance();
        fairies && fairies->AreAllFairiesFound())
        Complete();
}

}  // namespace Game::UI::Common

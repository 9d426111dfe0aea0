#pragma once
// The level popup of the story map: the level's number and name, how many of its snaps,
// hidden objects and fairies the current progress holds, a mark per objective, the treasure
// count once the main story is completed, and the buttons Play and Reset progress. One in the
// menu scene, closed until a marker opens it; while open, the menu's logo is faded out and
// its characters are hidden, and the marker's camera is live.
//
// The marks: an objective met in the archive (ever met) shows the completed sprite, fully
// opaque when it is met in the current progress too and half transparent when only the
// archive remembers it; an objective never met shows the uncompleted sprite.
#include <memory>

#include "core/saving/LevelProgressData.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/database/DesignedLevelMetaData.h"

namespace Game::UI::LevelSelector {

class LevelSelectedView : public Engine::Component {
public:
    static constexpr float kOpenDuration = 0.6f;
    static constexpr float kLogoFadeDuration = 0.25f;
    static constexpr float kArchivedOnlyAlpha = 0.5f;

    Engine::Ref<Engine::Text> levelNumberLabel;
    Engine::Ref<Engine::Text> levelNameLabel;
    Engine::Ref<Engine::Text> snapsAmountLabel;
    Engine::Ref<Engine::Text> hiddenAmountLabel;
    Engine::Ref<Engine::Text> fairiesAmountLabel;
    Engine::Ref<Engine::Text> treasuresAmountLabel;
    Engine::Ref<Engine::Image> snapsCompletedImage;
    Engine::Ref<Engine::Image> hiddenCompletedImage;
    Engine::Ref<Engine::Image> fairiesCompletedImage;
    std::shared_ptr<Engine::Sprite> completedSprite;
    std::shared_ptr<Engine::Sprite> uncompletedSprite;
    Engine::Ref<Engine::CanvasGroup> logo;          // the menu's logo; may be empty
    Engine::Ref<Engine::GameObject> charactersPivot;  // the menu's characters; may be empty
    Engine::Ref<Engine::GameObject> treasuresArea;

    // The popup made last; null when none lives.
    static LevelSelectedView* Instance() { return instance.Get(); }
    // The popup exists and is open.
    static bool IsActive();

    void Awake() override;
    void OnDestroy() override;

    // Opens the popup for level; vCam (may be empty) is switched on until it closes.
    void Setup(std::shared_ptr<LevelEditor::DesignedLevelMetaData> level, Engine::GameObject* vCam);
    void RefreshUI();
    // Opens the level in the play scene.
    void Play();
    // Moves the level's current progress into its archive, clears it and saves; the marker of
    // the level is refreshed.
    void ResetProgress();
    void Close();

    const std::shared_ptr<LevelEditor::DesignedLevelMetaData>& Data() const { return data; }
    const std::shared_ptr<Project::SavingSystem::LevelProgressData>& CurrentLevelProgress() const {
        return currentLevelProgress;
    }
    const std::shared_ptr<Project::SavingSystem::LevelProgressData>& ArchivedLevelProgress() const {
        return archivedLevelProgress;
    }

    // Builds the popup (closed) on its own overlay canvas below parent and returns it.
    static LevelSelectedView* Create(Engine::Transform& parent);

private:
    void OnBack();
    void ReleaseBack();

    std::shared_ptr<LevelEditor::DesignedLevelMetaData> data;
    Engine::Ref<Engine::GameObject> vCam;
    bool isBackRegistered = false;
    std::uint64_t backId = 0;
    std::shared_ptr<Project::SavingSystem::LevelProgressData> currentLevelProgress;
    std::shared_ptr<Project::SavingSystem::LevelProgressData> archivedLevelProgress;

    static inline Engine::Ref<LevelSelectedView> instance;
};

}  // namespace Game::UI::LevelSelector

#pragma once
// Watches a level being played for its full completion (every hidden object found, every snap
// completed, every fairy found) and, 3 s later, shows the level-completed popup once per
// scene. For a story level its confirm button leads on to the next level of the same list
// when that one is unlocked, else back to the menu of the list (the main menu, or the extras
// menu for an extra); for any other level it leads back to the scene the player came from.
// Entering or completing the last level of the main story records the main story as
// completed, which makes the main menu play the ending once.
//
// While the first-level tutorial runs, completion is tested only when one of the
// congratulation messages closes, so the popup never covers them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/time/Scheduler.h"
#include "level/database/DesignedLevelMetaData.h"
#include "level/database/LevelsDatabase.h"

namespace Game {
class SimpleModalWindow;
}
namespace Game::Tutorials {
class TutorialsController;
}

namespace Game::Tutorials {

class LevelCompletedMessage : public Engine::Component {
public:
    static constexpr float kPopupDelay = 3.0f;

    // Opens the rating dialog of the online level being played; false when there is none to
    // open. Set by the online layer; empty until it is.
    static inline std::function<bool()> openRatingDialog;

    std::shared_ptr<LevelEditor::LevelsDatabase> levelsMainDatabase;
    std::shared_ptr<LevelEditor::LevelsDatabase> levelsExtrasDatabase;
    Engine::Ref<TutorialsController> tutorialsController;

    void Start() override;
    void OnDestroy() override;

    bool IsLastMainLevel() const;
    bool IsLastLevelInThisCategory() const;
    // The level after the loaded one in that list; null when it is the last or not listed.
    std::shared_ptr<LevelEditor::DesignedLevelMetaData> GetNextLevelData(
        const LevelEditor::LevelsDatabase* levelsDatabase) const;
    const LevelEditor::LevelsDatabase* GetLevelsDatabaseForThisType() const;

    void CheckIfLevelIsCompleted();
    void CheckIfLastLevelIsCompleted();
    void GoToNextLevel();
    void GoToMainMenu();

    bool AlreadyShown() const { return alreadyShown; }
    bool IsUsingCongratulationWindowEvent() const { return isUsingCongratulationWindowEvent; }
    // The popup while it is shown; null otherwise.
    SimpleModalWindow* Window() const;

    // Puts the watcher into the current scene with the content's story lists and the scene's
    // first-level tutorial (add it after the tutorial).
    static LevelCompletedMessage* AddTo();

private:
    void OnLevelLoaded();
    void Unsubscribe();
    void ProcessLevelCompletedPopUp();
    void ShowPopupMessage(const std::string& header, const std::string& body, const std::string& confirmText,
                          std::function<void()> confirm);
    // What the confirm button of a story level says: where it leads.
    std::string StoryConfirmText() const;
    void BackToPreviousScene();
    void OpenRating();
    // The loaded story level; null for any other level.
    std::shared_ptr<LevelEditor::DesignedLevelMetaData> LoadedStoryLevel() const;

    bool isUsingCongratulationWindowEvent = false;
    bool alreadyShown = false;
    Engine::TaskHandle processLevelCompletedPopUpCallHandle;
    Engine::SubscriptionSet watched;
    std::uint64_t loaderSubscription = 0;
    Engine::Ref<SimpleModalWindow> window;
};

}  // namespace Game::Tutorials

#pragma once
// The first story level teaches the game. After every level build the controller decides
// whether the first-level tutorial runs in this level: it does when the level is one of the
// listed levels (by the metadata's guid) and the tutorial was never completed. Then the
// object holding the tutorial's steps is switched on, a welcome message is due for when the
// level-name banner has gone, and the tutorial is recorded as completed once every goal of
// the level (hidden objects, snaps, fairies) is done.
//
// When the scene starts it takes the hidden objects' and the fairies' registries of the scene
// as goals; other goals (the snaps) come through AddGoal: the event after which the
// completion is checked and the test of whether that part is done. The banner hands over its
// hide notice through SetLevelNameIntroDisplay.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "level/database/LevelTextAsset.h"

namespace Game {
class SimpleModalWindow;
}

namespace Game::Tutorials {

class TutorialsController : public Engine::Component {
public:
    static constexpr const char* tutorialKey = "tutorial_firstlevel";
    static constexpr const char* welcomeMessageKey = "tutorial_welcomeMessage";
    // Gameplay input is held under this key while the welcome message shows.
    static constexpr const char* kWelcomeInputKey = "tutorial_welcome";
    static constexpr const char* kWelcomeCategory = "Narrative";
    static constexpr const char* kWelcomeTitle = "WELCOME_TITLE";
    static constexpr const char* kWelcomeBody = "WELCOME_BODY";

    // The controller recorded when it was created (null when none lives).
    static TutorialsController* Instance() { return instance.Get(); }

    Engine::Ref<Engine::GameObject> tutorialsHolder;
    // The levels that run the tutorial: a listed text's name (its file name without the
    // extension) equals the level's guid.
    std::vector<LevelEditor::LevelTextAsset> levelsMetaDataToIncludeTutorial;

    Engine::Event<> onWelcomeMessageShow;
    Engine::Event<> onWelcomeMessageHide;
    Engine::Event<> onLoaded;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // At the end of every level build.
    void Setup();

    bool IsTutorialActive() const { return isTutorialActive; }
    bool ShouldShowWelcomeMessage() const { return shouldShowWelcomeMessage; }
    SimpleModalWindow* Window() const;

    // A goal of the level: after `checkAfter` is raised the completion is checked, and the
    // goal counts as done when `isDone` says so. The subscription ends with this controller
    // or with the event, whichever goes first.
    void AddGoal(Engine::Event<>& checkAfter, std::function<bool()> isDone);
    // The level-name banner: the welcome message follows its hide notice.
    void SetLevelNameIntroDisplay(Engine::Event<>& onHide);

    // Builds the controller and the first level's steps on the play scene's HUD canvas and
    // fills the tutorial entry of the scene's loader (created before). firstLevel names the
    // story level that teaches; a name that loads nothing is logged and no level runs it.
    static TutorialsController* AddTo(Engine::GameObject& hud, const std::string& firstLevel);

    // Whether the text's name is this guid.
    static bool Names(const LevelEditor::LevelTextAsset& asset, const std::string& guid);

private:
    void OnLevelNameIntroHide();
    void OnWelcomeShow();
    void OnWelcomeHide();
    void CheckCompletion();

    // A subscription of this controller; a copy (a template made into a live object) starts
    // with none, as it has subscribed to nothing yet.
    struct Held {
        Engine::Subscription subscription;
        Held() = default;
        Held(Engine::Subscription s) : subscription(std::move(s)) {}
        Held(const Held&) {}
        Held(Held&&) = default;
        Held& operator=(const Held&) {
            subscription = {};
            return *this;
        }
        Held& operator=(Held&&) = default;
    };
    struct Goal {
        Held subscription;
        std::function<bool()> isDone;
    };
    std::vector<Goal> goals;
    Held bannerSubscription;

    bool isTutorialActive = false;
    bool shouldShowWelcomeMessage = false;
    Engine::Ref<SimpleModalWindow> window;
    Held windowShow;
    Held windowHide;

    static inline Engine::Ref<TutorialsController> instance;
};

}  // namespace Game::Tutorials

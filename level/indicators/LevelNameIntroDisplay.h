#pragma once
// The level-name banner of level play. When the level is ready it shows the level's name (a
// story level's translated name, another player's name with offensive words masked), fades in
// after `delay`, stays `durationInScreen` + 1 s from the start of that fade, fades out again,
// and raises onHide 0.75 s into the fade-out, a little before it has quite gone: the first
// level's welcome message follows it. In the editor it stays empty and transparent.
//
// A level opened by a scene change is ready while the change still covers the screen (the
// change keeps the cover up for a minimum time): the timeline then starts when the change is
// over, so the banner is seen.
#include <cstdint>
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Engine {
class GameObject;
}

namespace Game::LevelEditor {
class LevelLoader;
}
namespace Game::Tutorials {
class TutorialsController;
}

namespace Game::UI::Common {

class LevelNameIntroDisplay : public Engine::Component {
public:
    static constexpr const char* kLevelNameCategory = "Level_Name";
    static constexpr float kFadeDuration = 0.8f;
    // On screen from the start of the fade-in to the start of the fade-out, beyond durationInScreen.
    static constexpr float kExtraTimeInScreen = 1;
    // From the start of the fade-out to onHide.
    static constexpr float kHideNoticeDelay = 0.75f;

    Engine::Ref<Engine::Text> label;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    // Handed the banner's hide notice when the banner is built; the banner itself does not
    // read it.
    Engine::Ref<Tutorials::TutorialsController> tutorialsController;
    float delay = 1;
    float durationInScreen = 1;

    Engine::Event<> onHide;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The level-ready signal: in level play, the name and the timeline.
    void OnLevelLoaded();

    // The name the banner shows for the loaded level; "" when the loader holds no level
    // metadata (an online level opened from memory, a new empty level).
    static std::string LevelName(const LevelEditor::LevelLoader& loader);

    // The banner across the top of the HUD, its hide notice handed to the first-level tutorial
    // controller when there is one.
    static LevelNameIntroDisplay* AddTo(Engine::GameObject& hud, Tutorials::TutorialsController* tutorials);

private:
    void Clear();
    void Begin();
    Engine::Routine BeginWhenUncovered();
    void FadeIn();
    void FadeOut();

    Engine::Ref<LevelEditor::LevelLoader> loader;
    std::uint64_t loadedSubscription = 0;
    // The timeline of the current run; a new level-ready signal ends it and starts again.
    Engine::TaskHandle step;
    Engine::RoutineHandle waitingForCover;
};

}  // namespace Game::UI::Common

#pragma once
// The story-ending scene ("Video_Ending") until the ending video exists: it does what the
// video's end does, so the main menu's redirect to it happens once per completed story. It
// records the ending as seen, shows a short closing card once the change into the scene is
// over, and goes on to the main menu.
#include "engine/object/Component.h"
#include "engine/time/Routine.h"

namespace Engine {
class Scene;
}

namespace App {

class EndingVideoStandIn : public Engine::Component {
public:
    static constexpr float kCardDuration = 2.0f;
    static constexpr const char* kOnCompleteSceneName = "MainMenu_Landscape";

    void Start() override;

private:
    Engine::RoutineHandle leaving;
};

// Builds the scene: camera, closing card and the stand-in.
void BuildEndingVideo(Engine::Scene& scene);

}  // namespace App

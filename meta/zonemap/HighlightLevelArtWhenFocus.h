#pragma once
// Lights up a level's art on the map while the pointer is over it (not while the level popup
// is open); leaving or clicking puts it back.
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"

namespace Game {
class WorldClickable;
class GrabbableVisualFeedback;
}  // namespace Game

namespace Game::UI::MainMenu {

class HighlightLevelArtWhenFocus : public Engine::Component {
public:
    static constexpr float kHighlightIntensity = 0.15f;

    Engine::Ref<WorldClickable> clickable;          // on its own object
    Engine::Ref<GrabbableVisualFeedback> feedback;  // on its own object

    void Awake() override;
    void OnDestroy() override;

private:
    void Highlight();
    void ResetHighlight();

    std::uint64_t enteredId = 0, exitedId = 0, clickedId = 0;
};

}  // namespace Game::UI::MainMenu

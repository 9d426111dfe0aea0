#pragma once
// The completed mark of a story-map marker, drawn by the sprite renderer below it. Half
// transparent for a level completed before a reset and not completed again since.
#include "engine/object/Component.h"

namespace Game::UI::MainMenu {

// How the mark is drawn when shown.
enum class CompletedMarkLook { Opaque, CompletedBeforeReset };

class CompletedLevelImage : public Engine::Component {
public:
    static constexpr float kCompletedBeforeResetAlpha = 0.5f;

    // The mark's object is active exactly when shown; its sprite is white, with alpha 0.5 for
    // CompletedBeforeReset and 1 otherwise.
    void Set(bool shown, CompletedMarkLook look);
};

}  // namespace Game::UI::MainMenu

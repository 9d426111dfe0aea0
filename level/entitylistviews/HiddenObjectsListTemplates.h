#pragma once
// The hidden-objects panel of the play scene, built in code: its own canvas at the foot of the
// screen, the round toggle button at the left and the strip of cards sliding out from behind
// it, with scroll arrows at the strip's ends. Laid out on a 1280 x 720 reference that scales
// with the screen, clear of the main character in the bottom-right corner.
#include "engine/object/GameObject.h"
#include "level/entitylistviews/HiddenObjectListAnimations.h"
#include "level/entitylistviews/HiddenObjectsList.h"
#include "level/entitylistviews/HiddenObjectsListSource.h"

namespace Game::UI::EntityListViews {

class HiddenObjectsListTemplates {
public:
    static constexpr const char* kCardResourcePath = "UI/HiddenObjectsList/Card";
    static constexpr int kSortingOrder = 20;  // over the heads-up canvas, under every window

    struct Panel {
        Engine::GameObject* root = nullptr;
        HiddenObjectsList* list = nullptr;
        HiddenObjectListAnimations* animations = nullptr;
    };

    // The panel of the play scene, following the scene's hidden-objects registry (looked up
    // when first needed) and asking the help hint of the global object.
    static Panel AddTo();
    // The panel reading source; its cards fill on the first Refresh.
    static Panel Build(HiddenObjectsListSource source);
    // The card every list element copies (registered under kCardResourcePath on first use).
    static void BuildCard(Engine::GameObject& root);
};

}  // namespace Game::UI::EntityListViews

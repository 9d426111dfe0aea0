#pragma once
// The snaps panel of the play scene, built in code: a collapsible panel at the top-left of the
// screen with its round button and a row of small snap cards, and the big preview on its own
// canvas in front of the main camera (drawn over the heads-up, under every window). Laid out
// on a 1280 x 720 reference that scales with the screen, clear of the hidden-objects strip
// along the foot of the screen and of the buttons at the top-right.
#include "engine/base/Math.h"
#include "engine/object/GameObject.h"
#include "level/snaplist/PhotoSetCatalogueAnimation.h"
#include "level/snaplist/PhotoSetElementView.h"
#include "level/snaplist/PhotoSetsListController.h"

namespace Game::UI::PhotoSets {

class PhotoSetsListTemplates {
public:
    static constexpr const char* kCardResourcePath = "UI/PhotoSets/Card";
    // Over the hidden-objects strip, under every window.
    static constexpr int kSortingOrder = 21;
    static constexpr int kPreviewSortingOrder = 30;
    static constexpr Engine::Vec2 kCardSize{84, 84};
    static constexpr Engine::Vec2 kBigCardSize{284, 356};

    struct Panel {
        Engine::GameObject* root = nullptr;
        Engine::GameObject* previewRoot = nullptr;
        PhotoSetsListController* list = nullptr;
        PhotoSetCatalogueAnimation* animation = nullptr;
    };

    // The panel and the big preview of the play scene, following the scene's snap registry.
    static Panel AddTo();
    // A small card of the list (registered under kCardResourcePath on first use).
    static void BuildCard(Engine::GameObject& root);
    // A big card on root (a UI object below a canvas): the snap's picture with its switch, the
    // description below it, the completed mark and a close button at the top-right corner
    // (inactive unless the caller wires it). Used by the big preview and the snap camera's photo.
    static PhotoSetElementView* BuildBigCard(Engine::GameObject& root);
};

}  // namespace Game::UI::PhotoSets

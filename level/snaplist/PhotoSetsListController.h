#pragma once
// The snap list of the level interface and its big preview. The list keeps one card per snap
// of the scene's snap registry, in registry order, rebuilt by difference whenever the registry
// changes (each rebuild closes the preview). Pressing a card opens the big preview of its snap
// in the middle of the screen and raises onMiniSnapPressed. The completion sequence opens the
// preview itself and sets BlockChangeSnap while it runs, so that a card cannot replace the snap
// it presents.
//
// The preview lives on a canvas drawn by the main camera at kPreviewDepth in front of it, so
// that a world point taken from a viewport point at that depth places it on screen.
#include <cstdint>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "foundation/listview/BasicListView.h"
#include "level/snaplist/PhotoSetElementView.h"

namespace Game::ThumbnailCreatorUtilities {
class PhotoSetsManager;
class RuntimePhotoSet;
}  // namespace Game::ThumbnailCreatorUtilities

namespace Game::UI::PhotoSets {

class PhotoSetsListController : public Engine::Component {
public:
    static constexpr float kPreviewDepth = 100;
    static constexpr float kPreviewOpenDuration = 0.6f;

    Engine::Ref<Quellis::UI::ListView::BasicListView> listView;
    // The big preview's object and its card.
    Engine::Ref<Engine::GameObject> photoSetPreviewTransform;
    Engine::Ref<PhotoSetElementView> photoSetViewData;
    // The editor's new-snap button, kept after the cards; set aside while the list changes.
    Engine::Ref<Engine::GameObject> addNewSnapButton;
    Engine::Ref<Engine::GameObject> addNewSnapButtonTempParent;
    Engine::Ref<Engine::GameObject> snapContent;

    // A card opened the big preview.
    Engine::Event<> onMiniSnapPressed;

    void Start() override;
    void OnDestroy() override;

    Quellis::UI::ListView::BasicListView* ListView() const { return listView.Get(); }
    Engine::GameObject* PhotoSetPreviewTransform() const { return photoSetPreviewTransform.Get(); }
    PhotoSetElementView* Preview() const { return photoSetViewData.Get(); }
    Engine::GameObject* AddNewSnapButton() const { return addNewSnapButton.Get(); }

    // While set, cards do not change the snap of the big preview.
    bool BlockChangeSnap() const { return blockChangeSnap; }
    void SetBlockChangeSnap(bool value) { blockChangeSnap = value; }

    bool IsBigPreviewOpen() const;
    // The snap of the big preview (also after it closed), or null.
    ThumbnailCreatorUtilities::RuntimePhotoSet* BigPreviewCurrentOpenData() const;

    // The registry the list follows: the one recorded by the registry, else the first in the
    // scene. Kept once found.
    ThumbnailCreatorUtilities::PhotoSetsManager* Registry() const;

    // Fills the list from the registry.
    void Create();
    // Brings the list in step with the registry and closes the big preview.
    void Refresh();

    // Opens the big preview on a snap at a viewport point (nothing while BlockChangeSnap).
    void OpenPhotoSetPreviewWithData(ThumbnailCreatorUtilities::RuntimePhotoSet* data, Engine::Vec2 viewportPosition);
    // The same, for the completion sequence.
    void ShowPreviewAsPhotoSet(ThumbnailCreatorUtilities::RuntimePhotoSet* runtimePhotoSet, Engine::Vec2 viewportPosition) {
        OpenPhotoSetPreviewWithData(runtimePhotoSet, viewportPosition);
    }
    // Closes the big preview at once when it is open. Bound to the preview's close button.
    void ClosePhotoSetPreviewIfOpen();
    // Hides the preview's completed mark.
    void MarkPreviewAsIncomplete();
    // A snap was completed: its card, and the preview when it shows that snap, get the mark.
    void OnPhotoSetCompleted(ThumbnailCreatorUtilities::RuntimePhotoSet* runtimePhotoSet, Engine::Vec3 position);
    // Presses the first card, when there is one.
    void OpenFirstMiniSnap();

    // The world point of a viewport point on the preview's plane.
    static Engine::Vec3 PreviewWorldPoint(Engine::Vec2 viewportPosition);

private:
    void ProtectSnapButton();
    void ReleaseSnapButton();
    void AssignButtonAction();
    bool MovesSnapButton() const;
    void EnsurePreviewCamera();
    void Follow(ThumbnailCreatorUtilities::PhotoSetsManager& registry);

    struct CardButton {
        Engine::Ref<Engine::Button> button;
        std::uint64_t listener = 0;
    };

    bool blockChangeSnap = false;
    std::vector<CardButton> cardButtons;
    mutable Engine::Ref<ThumbnailCreatorUtilities::PhotoSetsManager> registry;
    bool following = false;
    Engine::SubscriptionSet subscriptions;
};

}  // namespace Game::UI::PhotoSets

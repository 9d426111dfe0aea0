/*
 * Keeps a row of cards in step with the snap registry and drives one shared preview that shows the
 * pressed card's snap. On start it finds the registry, subscribes to it and fills the list; later
 * updates rebuild the list, and completions mark the matching card and preview. Each list change
 * follows a fixed order: set the new-snap button aside, change the cards, put the button back
 * last, then bind the card presses again. Opening the preview needs the canvas camera first,
 * because the position is a world point computed from that camera.
 */
#include "level/snaplist/PhotoSetsListController.h"

#include <algorithm>
#include <vector>

#include "core/startup/Global.h"
#include "core/widgets/ZoomableElement.h"
#include "engine/anim/Tween.h"
#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/time/Easing.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "level/snaps/PhotoSetsManager.h"
#include "level/snaps/RuntimePhotoSet.h"

namespace Game::UI::PhotoSets {

namespace {

using Engine::GameObject;
using ThumbnailCreatorUtilities::PhotoSetsManager;
using ThumbnailCreatorUtilities::RuntimePhotoSet;

}  // namespace

void PhotoSetsListController::Start() {
    EnsurePreviewCamera();
    PhotoSetsManager* manager = Registry();
    if (!manager) {
        Engine::Log::Warning("The snap list found no snap registry; it stays empty", GetName());
        return;
    }
    Follow(*manager);
    Create();
}

void PhotoSetsListController::OnDestroy() {
    subscriptions.Clear();
    cardButtons.clear();
}

void PhotoSetsListController::Follow(PhotoSetsManager& manager) {
    // A second subscription would run every refresh and completion twice.
    if (following) return;
    following = true;
    manager.onUpdated.Subscribe(*this, [this] { Refresh(); });
    manager.onPhotoSetCompleted.Subscribe(*this, [this](RuntimePhotoSet* photoSet, Engine::Vec3 position) {
        OnPhotoSetCompleted(photoSet, position);
    });
}

PhotoSetsManager* PhotoSetsListController::Registry() const {
    // The cached reference is mutable so that this const lookup can fill it. A failed search
    // stores null, so the next call searches again.
    if (PhotoSetsManager* known = registry.Get()) return known;
    PhotoSetsManager* found = PhotoSetsManager::Instance();
    if (!found) found = Engine::FindObjectOfType<PhotoSetsManager>(true);
    registry = found;
    return found;
}

bool PhotoSetsListController::IsBigPreviewOpen() const {
    const PhotoSetElementView* view = photoSetViewData.Get();
    // Tests the whole hierarchy, so a preview that is active itself under an inactive canvas
    // counts as closed.
    return view && view->gameObject().activeInHierarchy();
}

RuntimePhotoSet* PhotoSetsListController::BigPreviewCurrentOpenData() const {
    const PhotoSetElementView* view = photoSetViewData.Get();
    return view ? view->RuntimePhotoSet() : nullptr;
}

void PhotoSetsListController::Create() {
    Quellis::UI::ListView::BasicListView* list = listView.Get();
    PhotoSetsManager* manager = Registry();
    ProtectSnapButton();
    if (list && manager) list->Feed(*manager);
    ReleaseSnapButton();
    // Runs after the list change, since that may have brought in cards that have no press listener
    // yet.
    AssignButtonAction();
}

void PhotoSetsListController::Refresh() {
    Quellis::UI::ListView::BasicListView* list = listView.Get();
    PhotoSetsManager* manager = Registry();
    ProtectSnapButton();
    if (list && manager) list->UpdateDatabase(*manager);
    ReleaseSnapButton();
    AssignButtonAction();
    if (GameObject* preview = photoSetPreviewTransform.Get()) preview->SetActive(false);
    MarkPreviewAsIncomplete();
    // A snap that left the registry may be freed: the closed preview must not keep it.
    if (PhotoSetElementView* view = photoSetViewData.Get(); view && view->RuntimePhotoSet()) {
        const auto data = manager ? manager->ElementsData() : std::vector<const Quellis::UI::ListView::IElementData*>{};
        // Snaps are matched by address. Without a registry the data is empty, so nothing matches
        // and the view lets go of its snap too.
        if (std::find(data.begin(), data.end(), view->Data()) == data.end()) view->Forget();
    }
}

bool PhotoSetsListController::MovesSnapButton() const {
    const GameState state = Global::GameState();
    // The editor moves the button in any case, the Other state only when one is assigned; in the
    // remaining states setting aside and putting back both do nothing.
    return state == GameState::LevelEditor || (state == GameState::Other && addNewSnapButton);
}

void PhotoSetsListController::ProtectSnapButton() {
    if (!MovesSnapButton()) return;
    GameObject* button = addNewSnapButton.Get();
    GameObject* aside = addNewSnapButtonTempParent.Get();
    if (button && aside) button->transform().SetParent(&aside->transform(), false);
}

void PhotoSetsListController::ReleaseSnapButton() {
    if (!MovesSnapButton()) return;
    GameObject* button = addNewSnapButton.Get();
    GameObject* content = snapContent.Get();
    if (!button || !content) return;
    button->transform().SetParent(&content->transform(), false);
    // The list may have added cards meanwhile, so the button is pushed behind them again.
    button->transform().SetAsLastSibling();
}

// Safe to repeat: cards can survive a list change, and without removing the earlier listener one
// press would open the preview twice.
void PhotoSetsListController::AssignButtonAction() {
    // Only the press given here is replaced: the button's own listeners (its click sound) stay.
    for (const CardButton& entry : cardButtons)
        if (Engine::Button* button = entry.button.Get()) button->onClick.Remove(entry.listener);
    cardButtons.clear();
    Quellis::UI::ListView::BasicListView* list = listView.Get();
    if (!list) return;
    for (Quellis::UI::ListView::IElementDataHandler* element : list->GenericElements()) {
        auto* card = dynamic_cast<PhotoSetElementView*>(element);
        if (!card) continue;
        // The card template puts its own button on the root before adding the delete button as a
        // child, so the first one found is the card's.
        Engine::Button* button = card->GetComponentInChildren<Engine::Button>(true);
        if (!button) continue;
        // The card is captured rather than its snap, so a press opens whatever snap the card shows
        // at that moment.
        const Engine::Ref<PhotoSetElementView> cardRef = card;
        const auto listener = button->onClick.Add(
            [this, cardRef] {
                PhotoSetElementView* pressed = cardRef.Get();
                if (!pressed) return;
                OpenPhotoSetPreviewWithData(pressed->RuntimePhotoSet(), {0.5f, 0.5f});
                onMiniSnapPressed.Invoke();
            },
            GetId());
        cardButtons.push_back({button, listener});
    }
}

Engine::Vec3 PhotoSetsListController::PreviewWorldPoint(Engine::Vec2 viewportPosition) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return {0, 0, kPreviewDepth};
    return camera->ViewportToWorldPoint({viewportPosition.x, viewportPosition.y, kPreviewDepth});
}

void PhotoSetsListController::OpenPhotoSetPreviewWithData(RuntimePhotoSet* data, Engine::Vec2 viewportPosition) {
    // The completion sequence opens the preview through this method too, so it has to open it
    // before setting the block.
    if (blockChangeSnap) return;
    GameObject* preview = photoSetPreviewTransform.Get();
    if (!preview) return;
    EnsurePreviewCamera();
    // An opening animation still running would go on writing the scale that is reset below.
    Engine::Tween::KillAll(preview);
    if (auto* zoom = preview->GetComponentInChildren<ZoomableElement>(true)) zoom->ResetScale();
    Engine::Transform& transform = preview->transform();
    // Zero scale is set before activation so the card never appears at full size; the tween then
    // grows it from 0 to 1 over 0.6 seconds.
    transform.SetLocalScale({0, 0, 0});
    transform.SetPosition(PreviewWorldPoint(viewportPosition));
    preview->SetActive(true);
    Engine::Tween::Scale(transform, 1.0f, kPreviewOpenDuration).SetEase(Engine::Ease::OutBounce);
    // Filled after activation, because the view wakes and reads its parts the first time it
    // becomes active.
    if (PhotoSetElementView* view = photoSetViewData.Get()) view->Init(data);
}

void PhotoSetsListController::EnsurePreviewCamera() {
    GameObject* preview = photoSetPreviewTransform.Get();
    Engine::Canvas* canvas = preview ? preview->GetComponentInParent<Engine::Canvas>(true) : nullptr;
    if (!canvas || canvas->renderMode() != Engine::CanvasRenderMode::ScreenSpaceCamera || canvas->DrawingCamera()) return;
    // A canvas built with its scene has no camera yet (the camera wakes with the scene), and
    // without one it draws as an overlay, where world points from the camera mean nothing.
    Engine::Camera* camera = Engine::Camera::Main();
    // With no main camera yet the canvas stays as it is, and the next opening tries again.
    if (!camera) return;
    canvas->SetWorldCamera(camera);
    // Placed in front of the camera now, so that a world point set at once lands right.
    Engine::Canvas::ForceUpdateCanvases();
}

void PhotoSetsListController::ClosePhotoSetPreviewIfOpen() {
    if (!IsBigPreviewOpen()) return;
    GameObject* preview = photoSetPreviewTransform.Get();
    if (!preview) return;
    Engine::Tween::KillAll(preview);
    preview->SetActive(false);
}

void PhotoSetsListController::MarkPreviewAsIncomplete() {
    if (PhotoSetElementView* view = photoSetViewData.Get()) view->SetAsCompleted(false);
}

void PhotoSetsListController::OnPhotoSetCompleted(RuntimePhotoSet* runtimePhotoSet, Engine::Vec3) {
    // A preview that holds no snap also reports null, so a null snap would match it and mark it
    // completed.
    if (!runtimePhotoSet) return;
    if (Quellis::UI::ListView::BasicListView* list = listView.Get())
        if (auto* card = dynamic_cast<PhotoSetElementView*>(list->Get(runtimePhotoSet))) card->SetAsCompleted(true);
    PhotoSetElementView* view = photoSetViewData.Get();
    if (view && view->RuntimePhotoSet() == runtimePhotoSet) view->SetAsCompleted(true);
}

void PhotoSetsListController::OpenFirstMiniSnap() {
    Quellis::UI::ListView::BasicListView* list = listView.Get();
    if (!list) return;
    const auto elements = list->GenericElements();
    if (elements.empty()) return;
    auto* card = dynamic_cast<PhotoSetElementView*>(elements.front());
    if (!card) return;
    // Goes through the button's listeners, so it acts like a real press and also raises
    // onMiniSnapPressed.
    if (Engine::Button* button = card->GetComponentInChildren<Engine::Button>(true)) button->Click();
}

}  // namespace Game::UI::PhotoSets

/*
 * Shows a story level's state on its map marker and turns a click into an open level popup. Create
 * builds the object tree first and adds the button last; FindParts then looks up the parts and
 * subscribes to the click target, and Refresh pushes lock, clickability and completed mark out
 * from the save data. Refresh also stores the unlocked state that Select checks, so a change in
 * the save data reaches clicks only after the next Refresh.
 */
#include "level/objectives/LevelButton.h"

#include <string>

#include "core/audio/Audios.h"
#include "core/clickers/WorldClickable.h"
#include "core/saving/SaveProgressManager.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/object/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/screen/ScreenUIFollowsWorldSpacePoint.h"
#include "level/objectives/CompletedLevelImage.h"
#include "level/objectives/LevelObjectivesController.h"
#include "level/objectives/LevelSelectedView.h"
#include "level/objectives/LockImageObjectWithLabel.h"

namespace Game::UI::LevelSelector {

namespace {

using Engine::GameObject;

// Without a graphics device the sprite is null, and the marker is still built with all its
// objects.
std::shared_ptr<Engine::Sprite> Art(const char* file) {
    if (!Engine::Gfx::GraphicsDevice::Current()) return nullptr;
    return Engine::Sprite::Load(std::string("art/levels/") + file);
}

// The badge's canvas draws over the map and below every popup.
constexpr int kBadgeCanvasOrder = 40;
constexpr float kMarkerRadius = 0.6f;
const Engine::Vec2 kBadgePixels{56, 64};

}  // namespace

void LevelButton::Awake() { FindParts(); }

void LevelButton::OnEnable() { Refresh(); }

// Unsubscribes from the target that was actually subscribed to, which need not be the one the
// public clickable field holds by now.
void LevelButton::OnDestroy() {
    if (WorldClickable* c = subscribedClickable.Get()) c->onClicked.Remove(clickedId);
    subscribedClickable.Reset();
}

// Can run any number of times: a part already found is kept, and only the missing ones are
// searched for, inactive objects included, since the badge and the mark start out inactive.
void LevelButton::FindParts() {
    if (!lockImageObjectWithLabel)
        lockImageObjectWithLabel = gameObject().GetComponentInChildren<MainMenu::LockImageObjectWithLabel>(true);
    if (!completedLevelImage)
        completedLevelImage = gameObject().GetComponentInChildren<MainMenu::CompletedLevelImage>(true);
    if (!clickable) clickable = gameObject().GetComponentInChildren<WorldClickable>(true);
    // Clicks are heard from the first click target found; a marker built in pieces gets it
    // as soon as the target is there.
    if (WorldClickable* c = clickable.Get(); c && !subscribedClickable) {
        // The handler holds a reference it checks on each click, not a bare this, so a click
        // arriving after the button is gone does nothing.
        const Engine::Ref<LevelButton> self(this);
        clickedId = c->onClicked.Subscribe(*this, [self] {
            if (LevelButton* button = self.Get()) button->Select();
        });
        // Marks the subscription as made; without it each Refresh would subscribe again and one
        // click would call Select several times.
        subscribedClickable = c;
    }
}

void LevelButton::Refresh() {
    FindParts();
    const LevelEditor::DesignedLevelMetaData* level = data.get();
    // Without a level the parts keep their present state and the marker stays locked, as
    // isUnlocked starts out false.
    if (!level) return;
    const auto* objectives = LevelObjectives::LevelObjectivesController::Find();
    // The controller's own test honours the developer switch. Without a controller the level is
    // tested against zero objectives, so only a level that requires none opens.
    isUnlocked = objectives ? objectives->IsLevelUnlocked(*level)
                            : LevelObjectives::LevelObjectivesController::IsLevelUnlocked(*level, 0);

    if (auto* lock = lockImageObjectWithLabel.Get()) {
        lock->gameObject().SetActive(!isUnlocked);
        lock->SetAmount(level->RequireAmountOfObjectivesToUnlock());
    }
    // Follows isUnlocked in both directions, so a marker that becomes locked again stops taking
    // clicks.
    if (WorldClickable* c = clickable.Get()) c->SetIsActive(isUnlocked);

    auto* mark = completedLevelImage.Get();
    if (!mark) return;
    const int met = objectives ? objectives->CalculateAmountOfCompletedObjectivesOnLevelWithCurrentProgress(*level) : 0;
    auto* manager = Project::SavingSystem::SaveProgressManager::Instance();
    // This lookup can append an empty archived record to the save data, so a refresh is not purely
    // a read.
    const auto archived = manager ? manager->SaveData().GetLevelArchivedProgress(level->Guid()) : nullptr;
    // Archived snaps and hidden objects alone do not show the mark; the archived fairies or three
    // objectives met now must join them. With all three flags set and met at 1, the mark is shown
    // half transparent; at 3 it is opaque; with the fairies flag unset and met at 2, it is hidden.
    if (archived && archived->foundAllHiddenObjects && archived->completedAllSnaps) {
        const bool shown = met == 3 || archived->foundAllFairies;
        const bool completedBeforeReset = met < 3 && archived->foundAllFairies;
        mark->Set(shown, completedBeforeReset ? MainMenu::CompletedMarkLook::CompletedBeforeReset
                                              : MainMenu::CompletedMarkLook::Opaque);
    } else {
        mark->Set(met == 3, MainMenu::CompletedMarkLook::Opaque);
    }
}

void LevelButton::Select() {
    // An open popup blocks further selection, so a click on another marker cannot replace its
    // level.
    if (!isUnlocked || !data || LevelSelectedView::IsActive()) return;
    auto* view = Engine::FindObjectOfType<LevelSelectedView>(true);
    if (!view) {
        Engine::Log::Warning("The story map has no level popup: the level cannot be opened", GetName());
        return;
    }
    // The popup receives the marker's camera object along with the level; the pointer is null when
    // no camera was set.
    view->Setup(data, vCam.Get());
    Audio::Audios::Play(Audio::Audios::UI_Click);
}

LevelButton* LevelButton::Create(Engine::Transform& parent, std::shared_ptr<LevelEditor::DesignedLevelMetaData> level,
                                 Engine::Vec3 position) {
    const std::string number = level ? std::to_string(level->Number()) : std::string("?");
    GameObject* root = GameObject::Create("LevelMarker_" + number, &parent);
    root->transform().SetPosition(position);

    auto* pin = root->AddComponent<Engine::SpriteRenderer>();
    pin->SetSprite(Art("marker.svg"));
    pin->SetSortingLayerName("UI");
    pin->SetSortingOrder(10);

    auto* collider = root->AddComponent<Engine::CircleCollider2D>();
    collider->SetRadius(kMarkerRadius);
    root->AddComponent<WorldClickable>();

    // Completed mark: a world sprite on the pin's shoulder.
    GameObject* markObject = GameObject::Create("CompletedMark", &root->transform());
    markObject->transform().SetLocalPosition({0.45f, 0.5f, 0});
    markObject->transform().SetLocalScale({0.55f, 0.55f, 1});
    auto* markRenderer = markObject->AddComponent<Engine::SpriteRenderer>();
    markRenderer->SetSprite(Art("completed_mark.svg"));
    markRenderer->SetSortingLayerName("UI");
    // One above the pin in the same sorting layer, so the mark draws over it.
    markRenderer->SetSortingOrder(11);
    markObject->AddComponent<MainMenu::CompletedLevelImage>();
    markObject->SetActive(false);

    // Lock badge: screen-space, so its number stays readable at any zoom of the map.
    GameObject* badgeCanvas = GameObject::Create("LockBadgeCanvas", &root->transform());
    badgeCanvas->AddComponent<Engine::RectTransform>();
    badgeCanvas->AddComponent<Engine::Canvas>()->SetSortingOrder(kBadgeCanvasOrder);
    GameObject* badge = GameObject::Create("LockBadge", &badgeCanvas->transform());
    auto* badgeRect = badge->AddComponent<Engine::RectTransform>();
    // Both anchors sit at one point, so the size delta is the badge's full size, 56 by 64.
    badgeRect->SetAnchors({0, 0}, {0, 0});
    badgeRect->SetSizeDelta(kBadgePixels);
    auto* lockImage = badge->AddComponent<Engine::Image>();
    lockImage->SetSprite(Art("lock.svg"));
    lockImage->SetRaycastTarget(false);
    auto* follower = badge->AddComponent<Quellis::Utils::WorldSpaceUI::ScreenUIFollowsWorldSpacePoint>();
    // The badge follows the marker's root object, so it keeps its place on the map while the view
    // moves.
    follower->target = root;
    follower->autoUpdate = true;
    GameObject* labelObject = GameObject::Create("Label", &badge->transform());
    auto* labelRect = labelObject->AddComponent<Engine::RectTransform>();
    // With zero offsets the label fills the badge's width and 72 percent of its height: 0.72 of 64
    // is about 46.
    labelRect->SetAnchors({0, 0}, {1, 0.72f});
    labelRect->SetOffsetMin({0, 0});
    labelRect->SetOffsetMax({0, 0});
    auto* label = labelObject->AddComponent<Engine::Text>();
    label->SetFontSize(26);
    label->SetBold(true);
    label->SetColor(Engine::Color::FromBytes(58, 42, 85));
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    auto* lock = badge->AddComponent<MainMenu::LockImageObjectWithLabel>();
    lock->label = label;
    badge->SetActive(false);

    auto* button = root->AddComponent<LevelButton>();
    button->data = std::move(level);
    // The level is assigned only after the component is added, so a Refresh run by AddComponent
    // would stop at the missing data; this call is the one that fills the marker.
    button->Refresh();
    return button;
}

}  // namespace Game::UI::LevelSelector

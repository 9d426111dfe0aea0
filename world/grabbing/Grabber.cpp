/*
 * Turns presses, holds and releases into taps on items and into carrying them. A press remembers
 * the item under the cursor, a hold grabs an item, and a release either puts the carried item down
 * or taps the remembered one. While an item is carried, Update looks for its possible location
 * each frame, parents the item there and moves it with the cursor. A put-down at the invalid
 * location is cancelled, which returns the item to the location and position stored by Grab. Items
 * and areas are held through handles, since they can be destroyed between frames or inside an
 * event.
 */
#include "world/grabbing/Grabber.h"

#include <algorithm>
#include <cmath>

#include "core/audio/Audios.h"
#include "core/input/InputController.h"
#include "core/localization/VennickLocalization.h"
#include "core/modals/ToastModalWindow.h"
#include "core/startup/Global.h"
#include "engine/anim/Tween.h"
#include "engine/input/InputSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "foundation/utils/CompareUtil.h"
#include "world/colliders/PlacementAreaCollider.h"
#include "world/colliders/WorldCollider.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityDefinition.h"
#include "world/entities/Grabbable.h"
#include "world/entities/GrabbableVisualFeedback.h"
#include "world/entities/InstancedEntities.h"
#include "world/grabbing/GrabbingPlacement.h"
#include "world/grabbing/GrabbingUtils.h"
#include "world/grabbing/HiddenObjectsQuery.h"
#include "world/grabbing/LevelCamera.h"
#include "world/locations/DefaultGroundLocation.h"
#include "world/locations/InvalidLocation.h"
#include "world/ui/BlockGrabberUIElement.h"
#include "world/ui/DraggableWindow.h"

namespace Game {

namespace {

using Audio::Audios;
using Project::Localization::VennickLocalization;

const Engine::Color kInvalidTint{1, 0, 0, 1};

void Tint(Grabbable* grabbable, Engine::Color color, float amount) {
    // Null is accepted so that callers can pass on what a handle yields without checking it first.
    if (!grabbable) return;
    if (GrabbableVisualFeedback* feedback = grabbable->VisualFeedback()) feedback->SetColor(color, amount);
}

void ClearTint(Grabbable* grabbable) { Tint(grabbable, Engine::Color::White(), 0); }

void ClearTint(Entity* entity) {
    if (entity) ClearTint(entity->Grabbable());
}

}  // namespace

// ---- locations held across frames ----

ILocation& Grabber::LocationRef::Get() const {
    // An area is held by handle because it can vanish with its item, after which the ground is
    // returned. Shared locations are kept as plain pointers, so they must outlive the grabber.
    if (shared) return *shared;
    if (PlacementAreaCollider* a = area.Get()) return *a;
    return DefaultGroundLocation::Instance();
}

void Grabber::LocationRef::Set(ILocation& location) {
    if (auto* a = dynamic_cast<PlacementAreaCollider*>(&location)) {
        shared = nullptr;
        area = a;
    } else {
        shared = &location;
        area.Reset();
    }
}

// ---- life ----

void Grabber::Awake() {
    // The grabber that woke last becomes the current one, replacing any earlier one.
    instance = this;
    cachedList.reserve(32);
    currentGrabbingElementPossibleLocation.Set(InvalidLocation::Instance());
    lastGrabbingElementPossibleLocation.Set(InvalidLocation::Instance());
    grabbedPreviousLocation.Set(DefaultGroundLocation::Instance());
    SubscribeToInput();
}

// The input service may come into the scene after the grabber (tools and tests build scenes
// in any order).
void Grabber::Start() { SubscribeToInput(); }

void Grabber::SubscribeToInput() {
    // Awake, Start and each Update come here until a service is found; once it is, this check
    // keeps the handlers from being added twice. A service destroyed later reads as null and is
    // looked for again.
    if (input) return;
    InputController* service = nullptr;
    if (Global::IsReady()) service = Global::Get<InputController>();
    if (!service) service = Engine::FindObjectOfType<InputController>();
    if (!service) return;
    input = service;
    pressSubscription = service->onGrabbed.Subscribe(*this, [this] { TryInteract(); });
    holdSubscription = service->onGrabbedHold.Subscribe(*this, [this] { TryGrabHold(); });
    releaseSubscription = service->onReleased.Subscribe(*this, [this] { TryRelease(); });
}

void Grabber::OnDestroy() {
    if (InputController* service = input.Get()) {
        service->onGrabbed.Remove(pressSubscription);
        service->onGrabbedHold.Remove(holdSubscription);
        service->onReleased.Remove(releaseSubscription);
    }
    input.Reset();
    // A grabber that has been replaced must not clear the entry of its successor.
    if (instance.Get() == this) instance.Reset();
}

// ---- state ----

Engine::Vec3 Grabber::CursorWorldPosition() const {
    const InputController* service = input.Get();
    return service ? Engine::Vec3(service->CursorWorldPosition(), 0) : Engine::Vec3{};
}

bool Grabber::IsUsingTouch() const {
    const InputController* service = input.Get();
    return service && service->IsUsingTouch();
}

bool Grabber::IsDragging() const {
    return isGrabbing && !Quellis::Utils::CompareUtil::IsEqual(CursorWorldPosition(), startGrabCursorPosition);
}

bool Grabber::IsDraggingAfterTimeDelay() const {
    return isGrabbing && Engine::Time::time() > startGrabTime + startDragTimeDelay;
}

bool Grabber::DidDragCamera() {
    // With a mouse the camera's movement never rules out a tap or a grab. On touch, a camera that
    // has moved since the press means the finger was dragging the view.
    if (!IsUsingTouch()) return false;
    dragVsGrabCameraTolerance = 0.01f;
    return !Quellis::Utils::CompareUtil::AlmostEqual(LevelCamera::Position(), startInteractionCameraPosition,
                                                     dragVsGrabCameraTolerance);
}

bool Grabber::IsEntityAlreadyGrabbedAtLeastOnce(const EntityDefinition* definition) const {
    return definition && grabbedEntities.contains(definition);
}

ILocation& Grabber::CurrentPossibleLocation() const { return currentGrabbingElementPossibleLocation.Get(); }

bool Grabber::TooManyTouches() const {
    const Engine::InputSystem* system = Engine::InputSystem::Find();
    return system && system->TouchCount() > 1;
}

// ---- operations ----

void Grabber::SetActive(bool value) {
    // Switching off does not itself end a carry: the item stops following the cursor but can still
    // be put down or cancelled. New grabs are refused meanwhile.
    if (value == isGrabbingActive) return;
    isGrabbingActive = value;
    onActiveStateChanged.Invoke(value);
}

void Grabber::TryGrabHold(Grabbable* grabbable) {
    if (!grabbable) return;
    PlayGrabAnimation(*grabbable);
    Grab(*grabbable, CursorWorldPosition());
}

// Backdates the grab so the start delay counts as over. With a delay of 0.2 at time 10 the start
// becomes 9.8, and the next later frame moves the item even if the cursor rests. Call it after the
// grab, which sets the start time itself.
void Grabber::SetDragInstantly() { startGrabTime = Engine::Time::time() - startDragTimeDelay; }

void Grabber::GrabAtPosition(Engine::Vec3 worldPoint) {
    Grabbable* found = nullptr;
    // The offset is measured from the given point, while the item afterwards follows the cursor; a
    // point away from the cursor makes the item jump by the difference.
    if (GrabbingUtils::TryFindGrabbable(worldPoint, found, GrabRadius()) && found) Grab(*found, worldPoint);
}

void Grabber::UpdateGrabbedBasedOnLocation() { UpdateGrabbedElementLocation(); }

// ---- input steps ----

void Grabber::TryInteract() {
    if (!LevelCamera::Find()) return;
    // Recorded before any refusal, because the hold and the release that follow compare the camera
    // with this position even when the press hit no item.
    startInteractionCameraPosition = LevelCamera::Position();
    isQuickInteracting = true;
    passedHoldTime = false;
    const InputController* service = input.Get();
    // A refused press also forgets the item tapped before, or its release would tap that item
    // through the UI (or through a suspension).
    quickInteractGrabbable.Reset();
    if (!service || !service->IsActive() || service->IsCursorOverUI() || DraggableWindow::IsAnyBeingGrabbed() ||
        BlockGrabberUIElement::IsAnyBeingTouched())
        return;
    Grabbable* found = nullptr;
    if (!GrabbingUtils::TryFindGrabbable(CursorWorldPosition(), found, GrabRadius()) || !found) return;
    // Touch has no hovering cursor to give focus, so the press does it; with a mouse ProcessFocus
    // has done so already.
    if (IsUsingTouch()) {
        UnfocusAll();
        FocusNewGrabbable(found);
    }
    quickInteractGrabbable = found;
}

void Grabber::TryGrabHold() {
    // Set before the checks, so that a hold which grabs nothing still keeps its release from
    // counting as a tap.
    passedHoldTime = true;
    const InputController* service = input.Get();
    if (!LevelCamera::Find() || !service || !service->IsActive() || service->IsCursorOverUI()) return;
    // A mouse grabs the item it hovers over, and ProcessFocus gives that focus just to items that
    // can be moved. Touch needs no focus, as the item is looked up again under the finger below.
    if (!HasFocus() && !IsUsingTouch()) return;
    if (DidDragCamera() || TooManyTouches()) return;
    if (IsUsingTouch()) {
        UnfocusAll();
        Grabbable* found = nullptr;
        if (!GrabbingUtils::TryFindGrabbable(CursorWorldPosition(), found, GrabRadius()) || !found) return;
        currentFocusGrabbable = found;
    }
    TryGrabHold(currentFocusGrabbable.Get());
}

void Grabber::TryRelease() {
    UnfocusAll();
    if (!LevelCamera::Find() || TooManyTouches()) return;
    if (isGrabbing) {
        Release();
        return;
    }
    if (!isQuickInteracting) return;
    // A long press is no tap as long as grabbing is on. With grabbing off, a hold cannot pick
    // anything up, so its release still taps the item.
    if (DidDragCamera() || (passedHoldTime && isGrabbingActive)) {
        isQuickInteracting = false;
        return;
    }
    Grabbable* found = nullptr;
    GrabbingUtils::TryFindGrabbable(CursorWorldPosition(), found, GrabRadius());
    Grabbable* candidate = quickInteractGrabbable.Get();
    // The tap counts only if the release finds the same item as the press; sliding off to another
    // item or to empty space does nothing.
    if (!found || found != candidate) return;
    // One press makes one tap: a later release without a press of its own (a second finger's)
    // must not tap the item again.
    isQuickInteracting = false;
    quickInteractGrabbable.Reset();
    // The interaction may destroy the item, so it is reached through a handle afterwards and the
    // event is left out if it is gone.
    Engine::Ref<Grabbable> keep(found);
    InteractWithEntity(*found);
    currentFocusGrabbable.Reset();
    if (Grabbable* g = keep.Get())
        if (Entity* entity = g->Entity()) onQuickPressed.Invoke(*entity);
}

// ---- carrying ----

void Grabber::Grab(Grabbable& grabbable, Engine::Vec3 interactionWorldPosition) {
    // One item is carried at a time, so a second grab is ignored until the first has ended.
    if (isGrabbing || !isGrabbingActive) return;
    isGrabbing = true;
    startGrabCursorPosition = CursorWorldPosition();
    startGrabTime = Engine::Time::time();
    currentGrabbedElement = &grabbable;
    ClearTint(&grabbable);
    currentFocusGrabbable.Reset();

    const Engine::Vec3 position = grabbable.transform().position();
    // Position and location are stored before anything changes them; Cancel restores both, and
    // Release measures the distance moved from this position.
    grabbedPreviousPosition = position.xy();
    grabbedPreviousLocation.Set(*grabbable.CurrentLocation());
    // Until the item first follows the cursor it stands where it stood: a put-down before that
    // is a put-down in place, not a drop at the invalid location.
    currentGrabbingElementPossibleLocation = grabbedPreviousLocation;
    lastGrabbingElementPossibleLocation = grabbedPreviousLocation;

    grabbable.SetGrabbed();
    Entity* entity = grabbable.Entity();
    if (entity && entity->Definition()) grabbedEntities.insert(entity->Definition());

    // Keeps the item from jumping to the cursor: an item at (5, 2) picked at (4.5, 1.8) gets the
    // offset (0.5, 0.2), which is added to the cursor each frame.
    grabOffset = position.xy() - interactionWorldPosition.xy();
    if (IsUsingTouch()) {
        // The item's bottom edge at the finger, then lifted so the finger does not hide it.
        Engine::Bounds box{position, {}};
        bool first = true;
        if (entity) {
            for (const auto& ref : entity->SpriteRenderers()) {
                const Engine::SpriteRenderer* renderer = ref.Get();
                if (!renderer) continue;
                if (first) {
                    box = renderer->WorldBounds();
                    first = false;
                } else if (renderer->gameObject().activeInHierarchy()) {
                    box.Encapsulate(renderer->WorldBounds());
                }
            }
        }
        if (first) box = Engine::Bounds{};
        // Replaces the vertical offset measured above. An item at height 2 whose sprites reach
        // down to 1.5 gets 0.5, which puts its lower edge at the finger. The extra lift is scaled
        // by the camera's size, so it covers the same share of the screen at every zoom.
        grabOffset.y = position.y - box.Min().y;
        grabOffset += touchOffset * LevelCamera::OrthographicSize();
    }

    // Items standing inside the carried one move along with it, so their world colliders are off
    // for the length of the carry. OnReleasedOrCanceled turns them on again.
    SetWorldCollidersBelow(grabbable, false);
    Audios::Play(Audios::Entity_Grab);
    onGrabbed.Invoke();
}

void Grabber::Release() {
    Grabbable* grabbable = currentGrabbedElement.Get();
    if (!grabbable) {
        ClearCarry();
        return;
    }
    Engine::Ref<Grabbable> keep(grabbable);
    // Keeps the mouse from focusing the item again at once, and so from grabbing it; the delayed
    // call in OnReleasedOrCanceled lifts the block.
    grabbable->SetCanBeMoved(false);

    // In the level editor a put-down that would leave a hidden object without a visible copy is
    // undone. This is tested while the item still counts as carried, because Cancel needs it to
    // put the item back.
    if (Global::GameState() == GameState::LevelEditor && !CheckHiddenObjectValidity()) {
        if (ToastModalWindow* toast = ToastModalWindow::Create(true)) {
            toast->SetHeader(VennickLocalization::GetTranslation("Menu_Common", "MENU_COMMON_ERROR"))
                .SetBody(VennickLocalization::GetTranslation("Menu_Game", "MENU_WARNING_POSITION_AFFECTS_VISIBILITY_BODY"))
                .SetIcon(ModalButtonType::Danger)
                .Show();
        }
        Cancel(true);
        return;
    }
    if (&currentGrabbingElementPossibleLocation.Get() == &InvalidLocation::Instance()) {
        Cancel(true);
        return;
    }

    // Both refusals are behind us, so the item stays where it is. It is released before the events
    // below, so their listeners find a settled item.
    OnReleasedOrCanceled(*grabbable);
    Entity* entity = grabbable->Entity();
    const Engine::Vec3 position = grabbable->transform().position();
    // Each axis is measured on its own. A carry that ends this close to its start counts as a
    // press: the item reacts as if tapped, and onMovedAndReleased is not raised.
    const bool notMoved = std::abs(position.x - grabbedPreviousPosition.x) <= kNotMovedDistance &&
                          std::abs(position.y - grabbedPreviousPosition.y) <= kNotMovedDistance;
    if (notMoved) {
        if (entity) onQuickPressed.Invoke(*entity);
        // Every listener may destroy the item, so the handle is read again before each further
        // use.
        if (Grabbable* g = keep.Get()) InteractWithEntity(*g);
    } else {
        if (entity) onMovedAndReleased.Invoke(*entity);
        if (Grabbable* g = keep.Get()) PlayReleaseAnimation(*g);
    }
    if (Grabbable* g = keep.Get())
        if (Entity* e = g->Entity()) onPressedOrReleased.Invoke(*e);
    Audios::Play(Audios::Entity_Release);

    currentGrabbedElement.Reset();
    grabbedPreviousPosition = {};
    isGrabbing = false;
    UnfocusAll();
    ClearTint(currentFocusParentEntity.Get());
    isFocusVisualsBlocked = true;
}

void Grabber::Cancel(bool useEffects) {
    UnfocusAll();
    Grabbable* grabbable = currentGrabbedElement.Get();
    if (!grabbable) {
        if (isGrabbing) ClearCarry();  // the carried item was destroyed while held
        return;
    }
    Engine::Ref<Grabbable> keep(grabbable);
    // The old location goes in first, because the tint and the re-parenting below are both derived
    // from it; the red of an invalid spot is cleared in the same step.
    currentGrabbingElementPossibleLocation = grabbedPreviousLocation;
    SetTintForLocation(*grabbable, currentGrabbingElementPossibleLocation.Get());
    UpdateGrabbedElementLocation();
    UpdateGrabbedElementLocation();
    // Re-parenting keeps the world placement, so the item would stay at the cursor without this
    // move back to its starting position.
    grabbable->Move({grabbedPreviousPosition, 0});
    OnReleasedOrCanceled(*grabbable);
    if (useEffects) Audios::Play(Audios::Entity_GrabCancel);
    if (Grabbable* g = keep.Get())
        if (Entity* entity = g->Entity()) onCanceled.Invoke(*entity);
    ClearCarry();
}

void Grabber::ClearCarry() {
    // Also used when the carried item was destroyed: no item is left to release, but isGrabbing
    // has to fall or every later grab would be refused.
    currentGrabbedElement.Reset();
    grabbedPreviousPosition = {};
    grabbedPreviousLocation.Set(DefaultGroundLocation::Instance());
    ClearParentHighlight();
    isGrabbing = false;
}

void Grabber::OnReleasedOrCanceled(Grabbable& grabbable) {
    SetWorldCollidersBelow(grabbable, true);
    grabbable.SetReleased();
    const Engine::Ref<Grabbable> item(&grabbable);
    // Put-down and cancel both end here, so an item blocked by Release becomes movable again on
    // either path. The call holds a handle, since the item may be gone when the delay ends.
    Engine::Scheduler::DelayedCall(
        kCanBeMovedAgainDelay,
        [item] {
            if (Grabbable* g = item.Get()) g->SetCanBeMoved(true);
        },
        &grabbable.gameObject());
}

void Grabber::SetWorldCollidersBelow(Grabbable& grabbable, bool enabled) {
    // Inactive children are included, so an item hidden during the carry is not left with its
    // collider in the wrong state. The carried item's own collider is not touched.
    for (Grabbable* below : grabbable.gameObject().GetComponentsInChildren<Grabbable>(true)) {
        if (below == &grabbable) continue;
        if (WorldCollider* world = below->WorldCollider())
            if (Engine::Collider2D* collider = world->Collider()) collider->SetEnabled(enabled);
    }
}

void Grabber::InteractWithEntity(Grabbable& grabbable) {
    PlayReleaseAnimation(grabbable);
    Audios::Play(Audios::Entity_DefaultPressAnimation);
    if (Entity* entity = grabbable.Entity()) entity->Interact();
}

void Grabber::PlayGrabAnimation(Grabbable& grabbable) {
    Entity* entity = grabbable.Entity();
    Engine::GameObject* visuals = entity ? entity->Visuals() : nullptr;
    if (!visuals) return;
    // A punch still running is finished first, so the new one starts from the resting scale and
    // repeated presses do not add up to a lasting distortion.
    Engine::Tween::CompleteAll(visuals);
    Engine::Tween::PunchScale(visuals->transform(), {-0.1f, 0.15f, 0}, 0.5f, 0, 0.1f);
}

void Grabber::PlayReleaseAnimation(Grabbable& grabbable) {
    Entity* entity = grabbable.Entity();
    Engine::GameObject* visuals = entity ? entity->Visuals() : nullptr;
    if (!visuals) return;
    Engine::Tween::CompleteAll(visuals);
    Engine::Tween::PunchScale(visuals->transform(), {0.1f, -0.15f, 0}, 0.4f, 0, 0.2f);
}

// ---- each frame ----

bool Grabber::IsBlocked() const {
    if (TooManyTouches() || DraggableWindow::IsAnyBeingGrabbed()) return true;
    // A touch on a blocking element counts only for a short time after the grab began; later the
    // item can be carried across such an element without being dropped.
    return BlockGrabberUIElement::IsAnyBeingTouched() &&
           Engine::Time::time() - startGrabTime < mobileBlockGrabberMaxTime;
}

void Grabber::Update() {
    if (!input) SubscribeToInput();
    // The remembered item is forgotten too, so lifting the fingers after a blocked frame cannot
    // tap it. The cancel is silent here, as effects are turned off.
    if (IsBlocked()) {
        UnfocusAll();
        quickInteractGrabbable.Reset();
        if (isGrabbing) Cancel(false);
        return;
    }
    if (LevelCamera::Find() && DidDragCamera()) UnfocusAll();
    if (!IsUsingTouch()) ProcessFocus();
    UpdateGrabbedElement();
}

void Grabber::ProcessFocus() {
    const InputController* service = input.Get();
    if (service && service->IsCursorOverUI()) {
        if (HasFocus()) UnfocusAll();
        return;
    }
    // While something is carried the search is skipped and focus is cleared, so no other item
    // lights up under the cursor.
    if (!isGrabbing) {
        Grabbable* found = nullptr;
        if (GrabbingUtils::TryFindGrabbable(CursorWorldPosition(), found, GrabRadius()) && found &&
            found->CanBeMoved()) {
            FocusNewGrabbable(found);
            return;
        }
    }
    UnfocusAll();
}

void Grabber::FocusNewGrabbable(Grabbable* grabbable) {
    // This runs every frame while the mouse rests on an item, so from the second frame on previous
    // and current are the same. The tint is then kept and the focus time is not restarted; moving
    // from A to B clears A and starts the time anew.
    if (currentFocusGrabbable) previousFocusGrabbable = currentFocusGrabbable;
    currentFocusGrabbable = grabbable;
    Grabbable* previous = previousFocusGrabbable.Get();
    if (previous && previous != grabbable) {
        ClearTint(previous);
        isFocusVisualsBlocked = false;
    }
    if (grabbable && grabbable != previous) focusStartedTime = Engine::Time::time();
    Tint(currentFocusGrabbable.Get(), Engine::Color::White(), focusHighligthAmount);
}

void Grabber::UnfocusAll() {
    ClearTint(currentFocusGrabbable.Get());
    ClearTint(previousFocusGrabbable.Get());
    currentFocusGrabbable.Reset();
    previousFocusGrabbable.Reset();
}

void Grabber::UpdateGrabbedElement() {
    if (!isGrabbingActive) return;
    Grabbable* grabbable = currentGrabbedElement.Get();
    if (!grabbable) {
        if (isGrabbing) ClearCarry();  // the carried item was destroyed while held
        return;
    }
    const Engine::Vec3 cursor = CursorWorldPosition();
    const bool nearStart = std::abs(cursor.x - startGrabCursorPosition.x) <= kStartDragDistance &&
                           std::abs(cursor.y - startGrabCursorPosition.y) <= kStartDragDistance &&
                           std::abs(cursor.z - startGrabCursorPosition.z) <= kStartDragDistance;
    // The item stays put while the cursor is near its start and the delay has not passed. Moving
    // farther or holding longer is enough to start the carry, so a short press leaves the item
    // where it was.
    if (nearStart && Engine::Time::time() - startGrabTime <= startDragTimeDelay) return;

    ILocation& location = GrabbingPlacement::FindLocation(*grabbable);
    currentGrabbingElementPossibleLocation.Set(location);
    // Locations are compared by address. The tint changes just on a switch of location, while the
    // parenting and the position below are renewed every frame.
    if (&location != &lastGrabbingElementPossibleLocation.Get()) {
        SetTintForLocation(*grabbable, location);
        UpdateGrabbedElementLocation();
    }
    lastGrabbingElementPossibleLocation.Set(location);
    UpdateGrabbedElementLocation();
    // Comes after the re-parenting, so the position given is a world position under the final
    // parent.
    grabbable->Move({cursor.xy() + grabOffset, 0});
    UpdateParentHighlight(location);
}

void Grabber::SetTintForLocation(Grabbable& grabbable, ILocation& location) {
    if (&location == &InvalidLocation::Instance())
        Tint(&grabbable, kInvalidTint, kInvalidTintAmount);
    else
        ClearTint(&grabbable);
}

void Grabber::UpdateParentHighlight(ILocation& location) {
    // A location that is not an area, or an area without an owner, has nothing to highlight, so
    // the last owner loses its tint.
    auto* area = dynamic_cast<PlacementAreaCollider*>(&location);
    Entity* owner = area ? area->Entity() : nullptr;
    if (!owner) {
        ClearParentHighlight();
        return;
    }
    previousFocusParentEntity = currentFocusParentEntity;
    currentFocusParentEntity = owner;
    // Cleared only when the owner differs, so an item carried within one parent does not make its
    // highlight flicker.
    if (Entity* previous = previousFocusParentEntity.Get(); previous && previous != owner) ClearTint(previous);
    Tint(owner->Grabbable(), Engine::Color::White(), kParentHighlightAmount);
}

void Grabber::ClearParentHighlight() {
    ClearTint(currentFocusParentEntity.Get());
    currentFocusParentEntity.Reset();
    previousFocusParentEntity.Reset();
}

void Grabber::UpdateGrabbedElementLocation() {
    Grabbable* grabbable = currentGrabbedElement.Get();
    if (!grabbable) return;
    ILocation& location = currentGrabbingElementPossibleLocation.Get();
    grabbable->SetLocation(location);
    auto* area = dynamic_cast<PlacementAreaCollider*>(&location);
    if (!area) return;
    // Lower items are drawn later, so they stand in front of the ones behind them.
    cachedList.clear();
    // The transforms are copied out first, because setting sibling indices reorders the very list
    // being read. Children at heights 1, 3 and 2 end up as 3, 2, 1 with the indices 0, 1 and 2.
    for (const auto& child : area->gameObject().children()) cachedList.push_back(&child->transform());
    std::sort(cachedList.begin(), cachedList.end(), [](const Engine::Transform* a, const Engine::Transform* b) {
        return a->position().y > b->position().y;
    });
    for (std::size_t i = 0; i < cachedList.size(); ++i) cachedList[i]->SetSiblingIndex(static_cast<int>(i));
}

// ---- the editor's hidden-object rule ----

bool Grabber::CheckHiddenObjectValidity() {
    const auto hidden = HiddenObjectsQuery::HiddenEntityDefinitions();
    // Without hidden objects every put-down is valid, and the costlier occlusion tests are
    // skipped.
    if (hidden.empty()) return true;
    InstancedEntities* registry = InstancedEntities::Instance();
    const auto live = registry ? registry->Elements() : nullptr;
    for (const EntityDefinition* definition : hidden) {
        int count = 0;
        int occluded = 0;
        if (live) {
            for (const auto& ref : *live) {
                Entity* entity = ref.Get();
                if (!entity || entity->Definition() != definition) continue;
                ++count;
                if (GrabbingUtils::IsEntityOccluded(*entity)) ++occluded;
            }
        }
        // At least one copy of each hidden definition must stay uncovered: 2 covered out of 3
        // pass, 3 out of 3 fail. A definition with no live item fails as well, since 0 >= 0.
        if (occluded >= count) return false;
    }
    return true;
}

}  // namespace Game

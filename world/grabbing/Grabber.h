#pragma once
// The one object of a level scene that turns the input service's press, hold and release into
// the player's dealings with items: a short tap makes an item react, a press held for the hold
// time picks it up, the item follows the finger or cursor while its drop location is evaluated
// every frame, and letting go puts it down at a valid location or back where it was.
//
// Events, in the order one carry raises them:
//   onGrabbed                      picked up
//   onQuickPressed(item)           put down where it was picked up (then its tap behaviours)
//   or onMovedAndReleased(item)    put down elsewhere
//   onPressedOrReleased(item)      put down, moved or not
//   or onCanceled(item)            put back (invalid spot, refused in the editor, blocked)
// A tap raises onQuickPressed(item) alone, after the item's tap behaviours.
//
// Grabbing starts off (taps still work) and is switched on when the level is ready.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "world/entities/Entity.h"
#include "world/entities/Grabbable.h"

namespace Engine {
class Transform;
}

namespace Game {

struct EntityDefinition;
class ILocation;
class InputController;
class PlacementAreaCollider;

class Grabber : public Engine::Component {
public:
    // ---- tuning ----
    float cursorGrabRadius = 0.25f;  // pick radius in world units with a mouse
    float touchGrabRadius = 3;       // pick radius with touch
    // Lift of a touch-carried item, in units of the camera's orthographic size.
    Engine::Vec2 touchOffset{0, 0.5f};
    float dragVersusGrabCameraPositionTolerance = 0.01f;  // kept for the developer panel
    float focusHighligthAmount = 0.15f;                  // tint of the focused item
    // A touch on a grab-blocking element this soon after a pick-up puts the item back.
    float mobileBlockGrabberMaxTime = 0.25f;

    // ---- events ----
    Engine::Event<> onGrabbed;
    Engine::Event<Entity&> onPressedOrReleased;
    Engine::Event<Entity&> onQuickPressed;
    Engine::Event<Entity&> onMovedAndReleased;
    Engine::Event<Entity&> onCanceled;
    Engine::Event<bool> onActiveStateChanged;
    Engine::Event<Entity&> onNewEntityPlaced;

    // The grabber of the open level scene, or null.
    static Grabber* Instance() { return instance.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- state ----
    bool IsGrabbing() const { return isGrabbing; }
    Grabbable* CurrentGrabbedElement() const { return currentGrabbedElement.Get(); }
    bool IsGrabbingActive() const { return isGrabbingActive; }
    float FocusStartedTime() const { return focusStartedTime; }
    float StartGrabTime() const { return startGrabTime; }
    float StartDragTimeDelay() const { return startDragTimeDelay; }
    float DragVsGrabCameraTolerance() const { return dragVsGrabCameraTolerance; }
    // Carrying, and the cursor has left the point where the item was picked up.
    bool IsDragging() const;
    // Carrying for longer than the drag delay.
    bool IsDraggingAfterTimeDelay() const;
    bool HasFocus() const { return currentFocusGrabbable.IsAlive(); }
    Grabbable* CurrentFocusGrabbable() const { return currentFocusGrabbable.Get(); }
    Entity* CurrentFocusParentEntity() const { return currentFocusParentEntity.Get(); }
    Engine::Vec3 CursorWorldPosition() const;
    bool IsUsingTouch() const;
    float GrabRadius() const { return IsUsingTouch() ? touchGrabRadius : cursorGrabRadius; }
    // With touch: the camera has moved since the press (a pan, not a pick-up).
    bool DidDragCamera();
    bool IsEntityAlreadyGrabbedAtLeastOnce(const EntityDefinition* definition) const;
    // This frame's drop location of the carried item.
    ILocation& CurrentPossibleLocation() const;
    Grabbable* QuickInteractGrabbable() const { return quickInteractGrabbable.Get(); }

    // ---- operations ----
    void SetActive(bool value);
    // The grab animation, then Grab at the cursor.
    void TryGrabHold(Grabbable* grabbable);
    // The carried item follows at once.
    void SetDragInstantly();
    void NewEntityPlaced(Entity& entity) { onNewEntityPlaced.Invoke(entity); }
    // Puts the carried item back where it was picked up.
    void Cancel(bool useEffects);
    void GrabAtPosition(Engine::Vec3 worldPoint);
    void UpdateGrabbedBasedOnLocation();
    void ResetBlockFocusVisuals() { isFocusVisualsBlocked = false; }
    void SetDragVersusGrabPositionToleranceOnMouse(float value) { dragVersusGrabCameraPositionTolerance = value; }

    // The editor's rule: false when some hidden object would have every live instance covered.
    static bool CheckHiddenObjectValidity();

    // Tints of the item feedback.
    static constexpr float kParentHighlightAmount = 0.1f;
    static constexpr float kInvalidTintAmount = 0.75f;
    // A held item waits this far (world units, each axis) or StartDragTimeDelay before following.
    static constexpr float kStartDragDistance = 3;
    // A put-down this close (each axis) to the pick-up point counts as not moved.
    static constexpr float kNotMovedDistance = 0.1f;
    // Seconds after a put-down before the item can be focused again with a mouse.
    static constexpr float kCanBeMovedAgainDelay = 0.5f;

private:
    // A location that cannot dangle: the shared ones by address, an area by handle (an area
    // gone with its item reads as the ground).
    struct LocationRef {
        ILocation* shared = nullptr;
        Engine::Ref<PlacementAreaCollider> area;
        ILocation& Get() const;
        void Set(ILocation& location);
    };

    // Input steps.
    void TryInteract();
    void TryGrabHold();
    void TryRelease();

    void Grab(Grabbable& grabbable, Engine::Vec3 interactionWorldPosition);
    void Release();
    void OnReleasedOrCanceled(Grabbable& grabbable);
    void ClearCarry();
    void InteractWithEntity(Grabbable& grabbable);

    void ProcessFocus();
    void FocusNewGrabbable(Grabbable* grabbable);
    void UnfocusAll();
    void UpdateGrabbedElement();
    void UpdateGrabbedElementLocation();
    void SetTintForLocation(Grabbable& grabbable, ILocation& location);
    void UpdateParentHighlight(ILocation& location);
    void ClearParentHighlight();
    bool IsBlocked() const;
    bool TooManyTouches() const;
    void SetWorldCollidersBelow(Grabbable& grabbable, bool enabled);

    static void PlayGrabAnimation(Grabbable& grabbable);
    static void PlayReleaseAnimation(Grabbable& grabbable);

    void SubscribeToInput();

    static inline Engine::Ref<Grabber> instance;

    Engine::Ref<InputController> input;
    std::uint64_t pressSubscription = 0, holdSubscription = 0, releaseSubscription = 0;

    bool isGrabbing = false;
    bool isFocusVisualsBlocked = false;
    Engine::Ref<Grabbable> currentFocusGrabbable, previousFocusGrabbable;
    Engine::Ref<Entity> currentFocusParentEntity, previousFocusParentEntity;
    Engine::Ref<Grabbable> currentGrabbedElement;
    Engine::Vec2 grabbedPreviousPosition;
    Engine::Vec2 grabOffset;
    LocationRef grabbedPreviousLocation;
    LocationRef currentGrabbingElementPossibleLocation;
    LocationRef lastGrabbingElementPossibleLocation;
    Engine::Vec3 startGrabCursorPosition;
    Engine::Vec3 startInteractionCameraPosition;
    float dragVsGrabCameraTolerance = 0;
    bool isGrabbingActive = false;
    float focusStartedTime = 0;
    float startGrabTime = 0;
    float startDragTimeDelay = 0.2f;
    std::unordered_set<const EntityDefinition*> grabbedEntities;
    bool isQuickInteracting = false;
    bool passedHoldTime = false;
    Engine::Ref<Grabbable> quickInteractGrabbable;
    std::vector<Engine::Transform*> cachedList;
};

}  // namespace Game

#pragma once
// The grab state of an item: where it stands, whether it is carried, and its collider
// objects. Placement reads it, the grabber changes it.
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"

namespace Game {

class Entity;
class GrabCollider;
class WorldCollider;
class GrabbableVisualFeedback;
class SortingLayerController;
class PlacementAreaCollider;
class ILocation;

class Grabbable : public Engine::Component {
public:
    bool ignoreOtherColliders = false;  // placement always yields the ground
    Engine::Event<> onGrabbed;
    Engine::Event<> onReleased;

    void Awake() override;

    bool CanBeMoved() const { return canBeMoved; }
    void SetCanBeMoved(bool value) { canBeMoved = value; }
    bool IgnoreOtherColliders() const { return ignoreOtherColliders; }
    bool IsGrabbed() const { return isGrabbed; }

    // Where the item stands. An area that has gone with its item reads as the ground, so no
    // caller ever holds a location that no longer exists.
    ILocation* CurrentLocation() const;
    // The area the item stands in, or null on the ground or at the invalid location.
    PlacementAreaCollider* CurrentArea() const;

    void SetGrabbed();
    void SetReleased();
    // Re-parents the item below the location (keeping its world placement) and re-sorts it.
    void SetLocation(ILocation& location);
    // World position (x, y, 0) rounded to 4 decimals, ties to even; the depth given is ignored.
    void Move(Engine::Vec3 position);
    static Engine::Vec3 GetRoundedPosition(Engine::Vec3 position);

    Game::Entity* Entity() const;
    // The first direct child object, in child order, that carries one.
    Game::GrabCollider* GrabCollider() const;
    Game::WorldCollider* WorldCollider() const;
    Game::GrabbableVisualFeedback* VisualFeedback() const;
    Game::SortingLayerController* SortingLayerController() const;

private:
    bool canBeMoved = true;
    bool isGrabbed = false;
    // Exactly one of these names the location: an area by handle, else a shared location.
    ILocation* sharedLocation = nullptr;  // null means the ground
    Engine::Ref<PlacementAreaCollider> areaLocation;

    mutable Engine::Ref<Game::Entity> entity;
    mutable Engine::Ref<Game::GrabCollider> grabCollider;
    mutable Engine::Ref<Game::WorldCollider> worldCollider;
    mutable Engine::Ref<Game::GrabbableVisualFeedback> visualFeedback;
    mutable Engine::Ref<Game::SortingLayerController> sortingLayerController;
};

}  // namespace Game

/*
 * Tracks whether an item is carried and where it stands, and gives cached access to its sibling
 * components and collider children. A location is held in one of two fields: areaLocation, a
 * handle, for placement areas, and sharedLocation, a plain pointer, for other locations.
 * SetLocation fills one and empties the other, and readers check sharedLocation first.
 */
#include "world/entities/Grabbable.h"

#include "engine/object/GameObject.h"
#include "world/colliders/GrabCollider.h"
#include "world/colliders/PlacementAreaCollider.h"
#include "world/colliders/WorldCollider.h"
#include "world/entities/EntityData.h"
#include "world/entities/Entity.h"
#include "world/entities/GrabbableVisualFeedback.h"
#include "world/entities/SortingLayerController.h"
#include "world/locations/DefaultGroundLocation.h"

namespace Game {

namespace {
// Looks one level down and no further, so the collider of an item nested deeper is not mistaken
// for this item's own.
template <class T>
T* FirstDirectChildWith(const Engine::GameObject& root) {
    for (const auto& child : root.children())
        if (T* t = child->GetComponent<T>()) return t;
    return nullptr;
}
}  // namespace

// The results are dropped on purpose: each call fills its cache.
void Grabbable::Awake() {
    Entity();
    GrabCollider();
    WorldCollider();
    VisualFeedback();
    SortingLayerController();
}

// Falls back to the default ground when neither field yields a location, so the result is not
// null.
ILocation* Grabbable::CurrentLocation() const {
    if (sharedLocation) return sharedLocation;
    if (PlacementAreaCollider* area = areaLocation.Get()) return area;
    return &DefaultGroundLocation::Instance();
}

PlacementAreaCollider* Grabbable::CurrentArea() const { return sharedLocation ? nullptr : areaLocation.Get(); }

void Grabbable::SetGrabbed() {
    isGrabbed = true;
    // The flag changes before the event, so listeners already see the new state.
    onGrabbed.Invoke();
}

void Grabbable::SetReleased() {
    isGrabbed = false;
    onReleased.Invoke();
}

void Grabbable::SetLocation(ILocation& location) {
    if (auto* area = dynamic_cast<PlacementAreaCollider*>(&location)) {
        sharedLocation = nullptr;
        areaLocation = area;
    } else {
        sharedLocation = &location;
        areaLocation.Reset();
    }
    transform().SetParent(location.Parent(), true);
    // Runs last, once both the location and the parent are the new ones.
    if (Game::SortingLayerController* sorting = SortingLayerController()) sorting->RefreshSortingOrderValue();
}

// Uses the same rounding as saved records and flattens z to 0: x 1.23456 scales to 12345.6, rounds
// to 12346 and becomes 1.2346.
Engine::Vec3 Grabbable::GetRoundedPosition(Engine::Vec3 position) {
    return Engine::Vec3(EntityData::GetRoundedPosition(position.x, position.y), 0);
}

void Grabbable::Move(Engine::Vec3 position) { transform().SetPosition(GetRoundedPosition(position)); }

Game::Entity* Grabbable::Entity() const {
    if (!entity) entity = GetComponent<Game::Entity>();
    return entity.Get();
}

Game::GrabCollider* Grabbable::GrabCollider() const {
    if (!grabCollider) grabCollider = FirstDirectChildWith<Game::GrabCollider>(gameObject());
    return grabCollider.Get();
}

Game::WorldCollider* Grabbable::WorldCollider() const {
    if (!worldCollider) worldCollider = FirstDirectChildWith<Game::WorldCollider>(gameObject());
    return worldCollider.Get();
}

Game::GrabbableVisualFeedback* Grabbable::VisualFeedback() const {
    if (!visualFeedback) visualFeedback = GetComponent<Game::GrabbableVisualFeedback>();
    return visualFeedback.Get();
}

Game::SortingLayerController* Grabbable::SortingLayerController() const {
    if (!sortingLayerController) sortingLayerController = GetComponent<Game::SortingLayerController>();
    return sortingLayerController.Get();
}

}  // namespace Game

#include "world/colliders/PlacementAreaCollider.h"

#include "engine/object/GameObject.h"
#include "world/daycycle/CurrentDayTime.h"
#include "world/entities/Grabbable.h"
#include "world/entities/SortingLayerController.h"
#include "world/locations/DefaultGroundLocation.h"

namespace Game {

void PlacementAreaCollider::Awake() {
    EntityCollider::Awake();
    lastLayerOrder = layerOrder;
    // Only animated areas need watching; the collider itself stays on.
    if (!isAnimating) SetEnabled(false);
}

void PlacementAreaCollider::Update() {
    if (layerOrder == lastLayerOrder) return;
    lastLayerOrder = layerOrder;
    RefreshOwnerSorting();
}

void PlacementAreaCollider::SetCorrectName() { gameObject().SetName("PlacementAreaCollider"); }

Engine::Transform* PlacementAreaCollider::Parent() const { return &gameObject().transform(); }

bool PlacementAreaCollider::LightChildren() const {
    if (lightChildren) return CurrentDayTime::Get() != DayTimeType::Day && isLightingTurnedOn;
    const Game::Grabbable* owner = Grabbable();
    if (!owner) return false;
    const ILocation* location = owner->CurrentLocation();
    if (location == &DefaultGroundLocation::Instance()) return false;
    // An area inside a lit area is lit; an owner nested in itself cannot happen (an item is
    // never its own parent), so this walk ends at the ground or the invalid location.
    return location && location != this && location->LightChildren();
}

void PlacementAreaCollider::RefreshLight(bool isLightOn) {
    if (!lightChildren) return;
    isLightingTurnedOn = isLightOn;
    RefreshOwnerSorting();
}

void PlacementAreaCollider::RefreshOwnerSorting() {
    if (Game::Grabbable* owner = Grabbable())
        if (SortingLayerController* sorting = owner->SortingLayerController()) sorting->RefreshSortingOrderValue();
}

}  // namespace Game

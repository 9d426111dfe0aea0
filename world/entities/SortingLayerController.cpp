/*
 * Sets an item's sorting group from its location and links the item to the controller of its
 * carrier. Grabbing cuts that link, releasing inside an area makes it again, and the link
 * re-applies the item's order whenever the carrier's order is applied. As each refresh raises
 * onSortingUpdated in turn, a change runs down through nested items. While the item is carried,
 * its layer is chosen anew every frame.
 */
#include "world/entities/SortingLayerController.h"

#include "core/input/InputController.h"
#include "core/startup/Global.h"
#include "engine/object/GameObject.h"
#include "engine/render/SortingGroup.h"
#include "foundation/utils/ComponentsCache.h"
#include "world/colliders/PlacementAreaCollider.h"
#include "world/entities/EntityLitMaterialController.h"
#include "world/entities/Grabbable.h"
#include "world/entities/LevelBuildState.h"
#include "world/locations/DefaultGroundLocation.h"

namespace Game {

void SortingLayerController::Awake() {
    SortingGroup();
    grabbable = GetComponent<Game::Grabbable>();
    if (Game::Grabbable* g = grabbable.Get()) {
        grabbedSubscription = g->onGrabbed.Subscribe(*this, [this] { OnGrabbed(); });
        releasedSubscription = g->onReleased.Subscribe(*this, [this] { OnReleased(); });
    }
}

Engine::SortingGroup* SortingLayerController::SortingGroup() const {
    // Looked up on first use, so the order can be applied before Awake has run.
    if (!sortingGroup) sortingGroup = GetComponent<Engine::SortingGroup>();
    return sortingGroup.Get();
}

void SortingLayerController::Update() {
    if (Game::Grabbable* g = grabbable.Get(); g && g->IsGrabbed()) RefreshSortingLayer();
}

void SortingLayerController::OnDestroy() {
    if (Game::Grabbable* g = grabbable.Get()) {
        g->onGrabbed.Remove(grabbedSubscription);
        g->onReleased.Remove(releasedSubscription);
    }
    Unsubscribe();
}

void SortingLayerController::Unsubscribe() {
    // A carrier that was destroyed reads as null; then there is nothing to remove and just the
    // stored link is cleared.
    if (SortingLayerController* parent = parentLayerController.Get()) parent->onSortingUpdated.Remove(parentSubscription);
    parentLayerController.Reset();
    parentSubscription = 0;
}

void SortingLayerController::OnGrabbed() {
    // While carried, the item takes its order from the location under it, so it must stop reacting
    // to the carrier it was lifted from.
    if (parentLayerController) Unsubscribe();
}

void SortingLayerController::OnReleased() {
    Game::Grabbable* g = grabbable.Get();
    PlacementAreaCollider* area = g ? g->CurrentArea() : nullptr;
    if (area && area->Parent()) {
        Engine::GameObject* ownerObject = nullptr;
        if (Game::Grabbable* owner = area->Grabbable()) ownerObject = &owner->gameObject();
        auto* parent = ownerObject
                           ? Quellis::Utils::Common::ComponentsCacheManager::GetCachedComponent<SortingLayerController>(
                                 ownerObject)
                           : nullptr;
        // One subscription at a time: a second release in the same area must not double it.
        if (parent != parentLayerController.Get()) Unsubscribe();
        // Following itself would never end: its own refresh raises the event that starts the next
        // refresh.
        if (parent && parent != this && !parentLayerController) {
            parentLayerController = parent;
            parentSubscription = parent->onSortingUpdated.Subscribe(*this, [this](std::int32_t) {
                RefreshSortingOrderValue();
            });
        }
    }
    // While a level is being built the layer stays as it is; outside that, this takes the item
    // back from the topmost layer it may have had over the UI.
    if (!LevelBuildState::IsLoading())
        if (Engine::SortingGroup* group = SortingGroup()) group->SetSortingLayerName(kDefaultLayer);
}

void SortingLayerController::RefreshSortingOrderValue() {
    Game::Grabbable* g = grabbable ? grabbable.Get() : GetComponent<Game::Grabbable>();
    const ILocation* location = g ? g->CurrentLocation() : &DefaultGroundLocation::Instance();
    SetSortingOrder(location->LayerOrder());
    if (auto* lit = GetComponent<EntityLitMaterialController>()) lit->RefreshBaseOnLocation();
}

void SortingLayerController::SetSortingOrder(std::int32_t value) {
    if (Engine::SortingGroup* group = SortingGroup()) group->SetSortingOrder(SortingOrderFor(value));
    // Listeners get the plain layer order, not the group's: for 3 the group is set to 4 and the
    // event carries 3. Items that follow this one ignore the number and read their own location.
    onSortingUpdated.Invoke(value);
}

void SortingLayerController::RefreshSortingLayer() {
    Engine::SortingGroup* group = SortingGroup();
    if (!group) return;
    bool overUi = false;
    if (Global::IsReady())
        if (auto* input = Global::Get<InputController>()) overUi = input->IsCursorOverUI();
    group->SetSortingLayerName(overUi ? kTopmostLayer : kDefaultLayer);
}

}  // namespace Game

#pragma once
// Turns an item's location into its draw order, and keeps the items standing in its areas
// following it: an item inside an area re-applies its order whenever its carrier does.
#include <cstdint>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"

namespace Engine {
class SortingGroup;
}

namespace Game {

class Grabbable;

class SortingLayerController : public Engine::Component {
public:
    static constexpr const char* kDefaultLayer = "Default";
    static constexpr const char* kTopmostLayer = "Topmost";

    Engine::Event<std::int32_t> onSortingUpdated;  // the layer order just applied

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Applies the current location's order, then the lit state that goes with it.
    void RefreshSortingOrderValue();
    // The group's order is value + 1 for a positive value, else value; raises onSortingUpdated(value).
    void SetSortingOrder(std::int32_t value);
    // A carried item over the UI is drawn on the topmost layer.
    void RefreshSortingLayer();

    static std::int32_t SortingOrderFor(std::int32_t layerOrder) { return layerOrder > 0 ? layerOrder + 1 : layerOrder; }

    Engine::SortingGroup* SortingGroup() const;
    SortingLayerController* ParentLayerController() const { return parentLayerController.Get(); }

private:
    void OnGrabbed();
    void OnReleased();
    void Unsubscribe();

    mutable Engine::Ref<Engine::SortingGroup> sortingGroup;
    Engine::Ref<Game::Grabbable> grabbable;
    Engine::Ref<SortingLayerController> parentLayerController;
    std::uint64_t grabbedSubscription = 0;
    std::uint64_t releasedSubscription = 0;
    std::uint64_t parentSubscription = 0;
};

}  // namespace Game

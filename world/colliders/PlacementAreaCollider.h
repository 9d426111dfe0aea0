#pragma once
// A surface or inside of an item on which other items stand (a table top, a shelf, the inside
// of a chest). It is also a location: items in it hang below its transform and take its layer
// order, so a positive order draws them in front of parts of the owner and a negative one
// behind.
#include <cstdint>
#include <string>

#include "world/colliders/EntityCollider.h"
#include "world/colliders/GrabLayerMask.h"
#include "world/locations/ILocation.h"

namespace Game {

class PlacementAreaCollider : public EntityCollider, public ILocation {
public:
    std::string guid;  // fixed in content, unique within its item
    std::int32_t layerOrder = 0;
    bool isAnimating = false;  // the order changes over time (watched each frame)
    bool lightChildren = false;  // lit by a lamp of its item
    bool specialGroundTypeArea = false;
    std::int32_t lastLayerOrder = -1;
    bool isLightingTurnedOn = true;

    int LayerMask() const override { return GrabLayerMask::PlacementAreaColliderLayer(); }
    void Awake() override;
    void Update() override;
    void SetCorrectName() override;

    Engine::Transform* Parent() const override;
    std::int32_t LayerOrder() const override { return layerOrder; }
    const std::string& Id() const override { return guid; }
    bool LightChildren() const override;
    bool SpecialGroundTypeArea() const { return specialGroundTypeArea; }

    // Called by the item's lamp.
    void RefreshLight(bool isLightOn);

private:
    void RefreshOwnerSorting();
};

}  // namespace Game

#pragma once
// The four physics layers of item colliders: names, numbers and single-layer masks, looked up
// once from the project's layer table.
namespace Game {

class GrabLayerMask {
public:
    static constexpr const char* GrabColliderLayerName = "GrabCollider";
    static constexpr const char* WoldColliderLayerName = "WorldCollider";
    static constexpr const char* PlacementAreaColliderLayerName = "PlacementAreaCollider";
    static constexpr const char* HoleColliderLayerName = "HoleCollider";

    static int GrabColliderLayer();
    static int GrabColliderMask();
    static int WorldColliderLayer();
    static int WorldColliderMask();
    static int PlacementAreaColliderLayer();
    static int PlacementAreaColliderMask();
    static int HoleColliderLayer();
    static int HoleColliderMask();
};

}  // namespace Game

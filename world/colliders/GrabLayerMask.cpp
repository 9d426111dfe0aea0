/*
 * Resolves the four collider layer names to a layer number and a one-bit mask. Each pair sits in a
 * function-local static filled on first use, so the layer table must be ready by then: whatever
 * that first lookup returns is kept for the rest of the run.
 */
#include "world/colliders/GrabLayerMask.h"

#include "engine/physics/PhysicsLayers.h"

namespace Game {

namespace {
struct Layer {
    int layer;
    int mask;
};
Layer Lookup(const char* name) {
    const int layer = Engine::PhysicsLayers::NameToLayer(name);
    // Layer 8 would give mask 1 << 8 = 256. A negative layer gives mask 0, which has no layer's
    // bit set.
    return {layer, layer >= 0 ? (1 << layer) : 0};
}
const Layer& Grab() {
    static const Layer l = Lookup(GrabLayerMask::GrabColliderLayerName);
    return l;
}
const Layer& World() {
    static const Layer l = Lookup(GrabLayerMask::WoldColliderLayerName);
    return l;
}
const Layer& Area() {
    static const Layer l = Lookup(GrabLayerMask::PlacementAreaColliderLayerName);
    return l;
}
const Layer& Hole() {
    static const Layer l = Lookup(GrabLayerMask::HoleColliderLayerName);
    return l;
}
}  // namespace

int GrabLayerMask::GrabColliderLayer() { return Grab().layer; }
int GrabLayerMask::GrabColliderMask() { return Grab().mask; }
int GrabLayerMask::WorldColliderLayer() { return World().layer; }
int GrabLayerMask::WorldColliderMask() { return World().mask; }
int GrabLayerMask::PlacementAreaColliderLayer() { return Area().layer; }
int GrabLayerMask::PlacementAreaColliderMask() { return Area().mask; }
int GrabLayerMask::HoleColliderLayer() { return Hole().layer; }
int GrabLayerMask::HoleColliderMask() { return Hole().mask; }

}  // namespace Game

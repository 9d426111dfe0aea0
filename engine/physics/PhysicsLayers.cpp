/*
 * Translates between layer names and numbers through one fixed table, and builds query masks from
 * names. GetMask goes through NameToLayer, so both treat unknown and empty names alike.
 */
#include "engine/physics/PhysicsLayers.h"

#include <array>

#include "engine/base/Log.h"

namespace Engine {
namespace {

// Built on first use, so other static initialisers can call it. Slots not assigned here stay
// empty, which marks them as unnamed.
const std::array<std::string, PhysicsLayers::kLayerCount>& Names() {
    static const std::array<std::string, PhysicsLayers::kLayerCount> names = [] {
        std::array<std::string, PhysicsLayers::kLayerCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "GrabCollider";
        n[9] = "WorldCollider";
        n[10] = "PlacementAreaCollider";
        n[11] = "HoleCollider";
        return n;
    }();
    return names;
}

}  // namespace

int PhysicsLayers::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;  // unnamed layers must not answer to ""
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    if (layer < 0 || layer >= kLayerCount) return none;
    return Names()[static_cast<std::size_t>(layer)];
}

int PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            // A typo here would silently empty a query, so say so.
            Log::Error("PhysicsLayers::GetMask: no layer is named '" + std::string(name) + "'");
            continue;
        }
        // Unsigned so that layer 31 shifts without signed overflow. "Water" and "UI" give 16 | 32
        // = 48.
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

}  // namespace Engine

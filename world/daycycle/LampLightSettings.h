#pragma once
// The light a lamp casts after dark, as data ("data/LampLightSettings/<name>.json"): a point
// light at the lamp's glow. Radii are in the glow's own units (the item's scale applies).
#include "engine/base/Math.h"
#include "engine/base/Reflect.h"

namespace Game {

struct LampLightSettings {
    static constexpr const char* kAssetKind = "LampLightSettings";

    Engine::Color color{1.0f, 0.85f, 0.55f, 1.0f};
    float intensity = 1;
    float innerRadius = 0.3f;
    float outerRadius = 2.5f;
    float falloff = 1.5f;

    ENGINE_FIELDS(LampLightSettings, color, intensity, innerRadius, outerRadius, falloff)
};

}  // namespace Game

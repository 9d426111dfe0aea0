#pragma once
// The colour of the scene's light over the ratio of the day, as data
// ("data/DayCycleLightGradient/<name>.json"): 0 and 1 are midnight, 0.5 is noon.
#include "engine/base/Reflect.h"
#include "engine/time/Curve.h"

namespace Game {

struct DayCycleLightGradient {
    static constexpr const char* kAssetKind = "DayCycleLightGradient";

    Engine::Gradient lightGradient;

    ENGINE_FIELDS(DayCycleLightGradient, lightGradient)
};

}  // namespace Game

#pragma once
// How the level camera's zoom value (0 closest, 1 farthest) blends between its closest and its
// farthest orthographic size, as data ("data/CameraZoomCurve/<name>.json").
#include "engine/base/Reflect.h"
#include "engine/time/Curve.h"

namespace Game {

struct CameraZoomCurve {
    static constexpr const char* kAssetKind = "CameraZoomCurve";
    static constexpr const char* kDefault = "Default";

    Engine::AnimationCurve zoomAnimationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);

    ENGINE_FIELDS(CameraZoomCurve, zoomAnimationCurve)
};

}  // namespace Game

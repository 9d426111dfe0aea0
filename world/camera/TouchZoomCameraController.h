#pragma once
// The pinch source of the level camera: a two-finger pinch recogniser registered with the
// input system while this component is enabled, whose distance changes pile up until the
// camera takes them. Distances are the recogniser's own unit (a fraction of the screen's
// larger side), so spreading two fingers across half the screen reads about 0.5.
//
// Lives next to the camera; switches itself off when created while the player is not on touch.
#include <memory>

#include "engine/object/Component.h"

namespace Engine {
class PinchGesture;
}

namespace Game {

class TouchZoomCameraController : public Engine::Component {
public:
    // How far the fingers' distance must change, relative to where they landed, before a pinch
    // counts (small wobbles of a two-finger pan do not zoom).
    float ScaleThreshold = 0.15f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Null while disabled.
    Engine::PinchGesture* ScaleGesture() const { return scaleGesture.get(); }
    // Pinch distance gathered since the last ConsumeDeltaChanges (positive: fingers spread).
    float CurrentZoomDeltaCalculatedScale() const { return currentZoomDeltaCalculatedScale; }

    // The gathered distance negated (spreading gives a negative value: the zoom goes closer),
    // and the gathering starts again from zero.
    float ConsumeDeltaChanges();

private:
    std::shared_ptr<Engine::PinchGesture> scaleGesture;
    float currentZoomDeltaCalculatedScale = 0;
};

}  // namespace Game

/*
 * Collects pinch movement between two reads, so that CameraInput gets one zoom change per frame
 * however many gesture updates arrived. Enabling creates and registers a new gesture whose
 * callback adds to a running total; ConsumeDeltaChanges empties that total, and disabling drops
 * the gesture.
 */
#include "world/camera/TouchZoomCameraController.h"

#include "core/input/InputController.h"
#include "core/startup/Global.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PinchGesture.h"
#include "engine/object/World.h"

namespace Game {

namespace {

const InputController* FindInput() {
    if (Global::IsReady())
        if (const InputController* service = Global::Get<InputController>()) return service;
    return Engine::FindObjectOfType<InputController>();
}

}  // namespace

void TouchZoomCameraController::Awake() {
    const InputController* input = FindInput();
    // Only a service that reports no touch turns this off; when none is found the component stays
    // enabled.
    if (input && !input->IsUsingTouch()) SetEnabled(false);
}

void TouchZoomCameraController::OnEnable() {
    // Movement left unread from an earlier enabled period must not zoom the camera now.
    currentZoomDeltaCalculatedScale = 0;
    scaleGesture = std::make_shared<Engine::PinchGesture>(ScaleThreshold);
    // The gesture is owned here and dies with this component, so the callback cannot outlive us.
    scaleGesture->onStateChanged.Add([this](Engine::PinchGesture& gesture) {
        if (gesture.state() == Engine::PinchGesture::State::Changed)
            currentZoomDeltaCalculatedScale += gesture.distanceDelta();
    });
    Engine::InputSystem::Current().Register(scaleGesture);
}

void TouchZoomCameraController::OnDisable() {
    // Find can return null, so disabling still works when no input system exists.
    if (Engine::InputSystem* system = Engine::InputSystem::Find()) system->Unregister(scaleGesture.get());
    scaleGesture.reset();
}

float TouchZoomCameraController::ConsumeDeltaChanges() {
    // Spreading the fingers must lower the zoom value to bring the view closer, so a total of 0.2
    // is returned as -0.2.
    const float delta = -currentZoomDeltaCalculatedScale;
    currentZoomDeltaCalculatedScale = 0;
    return delta;
}

}  // namespace Game

#pragma once
// The level camera's controller, on the main camera of a level scene. With touch the player
// pans by dragging one finger and zooms with a two-finger pinch; with a mouse or a pad the
// camera moves with the movement action or when the pointer nears a screen edge, and zooms
// with the zoom buttons or the wheel. Zoom is a value from 0 (closest) to 1 (farthest) mapped
// through the zoom curve onto the orthographic size; the shown zoom approaches the target
// smoothly. Once the level's bounds are given the view stays inside them.
//
// Everything happens in the late pass, after the input service, the grabber and the cursor
// have updated: pan or scroll, zoom, clamp, then the screen-anchored figures are re-anchored
// and onViewSettled is raised (the magnifier's mask rescales there). While dragging or
// zooming the heads-up canvases are hidden under "end_screen_movement" and "zoom_screen".
//
// A level scene uses it as:
//     auto& cameraInput = Game::CameraInput::AddTo(mainCameraObject);
//     ... once the level is laid out:
//     cameraInput.SetGameplayBounds(levelBox);
//     cameraInput.SetTargetOrthographicSize(size, true);
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/anim/Tween.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/input/InputAction.h"
#include "engine/object/Component.h"
#include "engine/time/Curve.h"
#include "engine/time/Routine.h"
#include "world/camera/CameraZoomCurve.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Game {

class Entity;
class Grabber;
class InputController;
class TouchZoomCameraController;

class CameraInput : public Engine::Component {
public:
    static constexpr const char* kMovementHideKey = "end_screen_movement";
    static constexpr const char* kZoomHideKey = "zoom_screen";

    // Developer switch: no pan and no zoom (clamping and re-anchoring still run).
    static inline bool DEV_LockMovement = false;

    bool focusEntityOnQuickPressed = true;
    // Zoom step per frame of the zoom buttons and the wheel at cursor speed 0 and 1.
    float minZoomSpeed = 0.0001f;
    float maxZoomSpeed = 0.001f;
    float minOrthographicSize = 1;         // at zoom blend 0
    float maxCommonOrthographicSize = 10;  // kept for the desktop tuning; not read
    float maxMobileOrthographicSize = 6;   // the farthest size until bounds narrow it
    float borderCameraMovementSpeed = 1;
    float pressButtonMovementSpeed = 1;
    // Edge band, as a fraction of the larger screen side, with a mouse or pad and with touch.
    float borderCameraMovementMarginPercentage = 0.03f;
    float borderCameraMovementMarginTouchPercentage = 0.05f;
    Engine::AnimationCurve zoomAnimationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::Ref<TouchZoomCameraController> touchZoom;  // the pinch source; found on the object when empty
    Engine::Ref<Engine::GameObject> unmaskAll;        // switched on for an unmasked snap capture

    // The controller of the open level scene, or null.
    static CameraInput* Instance() { return instance.Get(); }
    // Raised at the end of every late pass, after the view moved, zoomed and was clamped and
    // the screen-anchored figures were re-anchored: what else follows the view hooks in here.
    static Engine::Event<>& onViewSettled() {
        static Engine::Event<> event;
        return event;
    }

    // Puts a controller (and its pinch source) on the camera's object, with the named zoom
    // curve of the content pack (a missing one is logged and the straight line kept).
    static CameraInput& AddTo(Engine::GameObject& cameraObject, std::string_view zoomCurve = CameraZoomCurve::kDefault);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // ---- state ----
    Engine::Camera* Camera() const;
    Engine::Vec3 Position() const;
    float CurrentZoomValue() const { return currentZoomValue; }
    float TargetZoomValue() const { return targetZoomValue; }
    Engine::GameObject* UnmaskAll() const { return unmaskAll.Get(); }
    InputController* Input() const;
    bool IsDraggingCamera() const { return isDraggingCamera; }
    bool AreBoundsSetup() const { return areBoundsSetup; }
    const Engine::Bounds& WorldBounds() const { return worldBounds; }
    const Engine::Bounds& CameraBoundsBox() const { return cameraBounds; }
    float MaxOrthographicSize() const { return maxOrthographicSize; }
    // Where the orthographic size sits between the closest and the farthest size.
    float orthographicSizeRate() const;
    // The orthographic size a zoom value maps to.
    float SizeAtZoom(float zoomValue) const;

    // ---- operations ----
    // The level's box; clamping is on from now. The loader gives it once per level build.
    void SetGameplayBounds(const Engine::Bounds& bounds);
    // Targets the first sampled zoom (0, 0.1, ... 0.9) whose size reaches size (within 0.1),
    // else the farthest zoom; applyToCurrent jumps there at once.
    void SetTargetOrthographicSize(float size, bool applyToCurrent);
    void SetZoom01Value(float value, bool applyToCurrent);
    // Glides the camera to the point over duration seconds (its depth kept); clamping still
    // holds it inside the bounds.
    void LookAt(Engine::Vec3 position, float duration);
    void StopCameraDrag() { isDraggingCamera = false; }
    // The window's focus changed: a drag ends, and on regaining focus the controller rests a
    // moment so the touch that brought the game back does not pan it.
    void OnApplicationFocus(bool focused);

    static constexpr float kLookAtSeconds = 0.5f;
    static constexpr float kFocusResumeDelay = 0.1f;
    static constexpr float kTouchZoomApproach = 8;  // fraction of the gap closed per second
    static constexpr float kZoomApproach = 6;
    static constexpr float kZoomSnapDistance = 0.001f;

private:
    void SubscribeToInput();
    Grabber* FindGrabber();
    bool IsCarrying();
    float CursorSpeedSetting() const;
    void OnPressed();
    Engine::Routine StartDragAfterAFrame();
    Engine::Vec2 CursorWorldPoint() const;
    void MoveBy(Engine::Vec2 delta);

    void DragStep();
    void MovementStep();
    void EdgeStep();
    void ZoomStep();
    void Clamp();
    void RefreshScreenAnchored();

    static inline Engine::Ref<CameraInput> instance;

    mutable Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Grabber> grabber;
    mutable Engine::Ref<InputController> inputController;
    std::weak_ptr<Engine::InputAction> zoomActionButtons, zoomActionScroll;
    Engine::Vec2 cursorPositionOnDragStarted;
    float targetZoomValue = 0.5f;
    float currentZoomValue = 0.5f;
    bool isDraggingCamera = false;
    Engine::Bounds worldBounds;
    Engine::Bounds cameraBounds;
    bool areBoundsSetup = false;
    float maxOrthographicSize = 6;
    bool movedLastFrame = false;
    bool zoomedLastFrame = false;
    bool subscribed = false;
    Engine::TweenHandle lookAtTween;
};

// Makes the data kinds of the level camera known to the content checks.
void RegisterCameraAssetKinds();

}  // namespace Game

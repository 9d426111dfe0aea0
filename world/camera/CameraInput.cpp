/*
 * Turns input into camera movement and zoom in one late pass. Input callbacks only start or end a
 * drag and record its anchor; the steps called from LateUpdate then move the transform, ease the
 * zoom value and set the orthographic size, and Clamp corrects both to fit the level box. That
 * order matters: the clamp needs the final size and position, and whatever is anchored to the
 * screen needs the clamped view. The camera, grabber and input service are cached in references
 * that are looked up again when empty, and a step that lacks one it needs does nothing.
 */
#include "world/camera/CameraInput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/input/InputController.h"
#include "core/settings/PlayerPreferences.h"
#include "core/startup/Global.h"
#include "core/widgets/UIController.h"
#include "engine/app/Application.h"
#include "engine/data/Assets.h"
#include "engine/gfx/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlayerInput.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "world/camera/CameraBounds.h"
#include "world/camera/TouchZoomCameraController.h"
#include "world/characters/MainCharacterController.h"
#include "world/characters/MentorController.h"
#include "world/characters/TazmiraController.h"
#include "world/entities/Entity.h"
#include "world/grabbing/Grabber.h"
#include "world/grabbing/LevelCamera.h"
#include "world/ui/BlockGrabberUIElement.h"
#include "world/ui/DraggableWindow.h"
#include "world/zones/ZoneController.h"
#include "world/zones/ZoneTag.h"

namespace Game {

namespace {

int TouchCount() {
    const Engine::InputSystem* system = Engine::InputSystem::Find();
    return system ? system->TouchCount() : 0;
}

void HideHud(const char* key) {
    if (UIController* ui = UIController::Instance()) ui->HideCanvas(key);
}

void ShowHud(const char* key) {
    if (UIController* ui = UIController::Instance()) ui->ShowCanvas(key);
}

}  // namespace

CameraInput& CameraInput::AddTo(Engine::GameObject& cameraObject, std::string_view zoomCurve) {
    // The pinch source goes on before the controller, so Awake can find it whether it runs inside
    // AddComponent or later. One already on the object is reused.
    auto* pinch = cameraObject.GetComponent<TouchZoomCameraController>();
    if (!pinch) pinch = cameraObject.AddComponent<TouchZoomCameraController>();
    auto* controller = cameraObject.AddComponent<CameraInput>();
    controller->touchZoom = pinch;
    if (const auto curve = Engine::Assets::Load<CameraZoomCurve>(zoomCurve))
        controller->zoomAnimationCurve = curve->zoomAnimationCurve;
    return *controller;
}

// ---- life ----

void CameraInput::Awake() {
    camera = GetComponent<Engine::Camera>();
    grabber = Grabber::Instance();
    maxOrthographicSize = maxMobileOrthographicSize;
    if (!touchZoom) touchZoom = GetComponent<TouchZoomCameraController>();
    instance = this;
    // The hook is held outside this object and may be called after it is destroyed, so it captures
    // a checked reference instead of this.
    const Engine::Ref<CameraInput> self(this);
    LevelCamera::SetStopDragging([self] {
        if (CameraInput* c = self.Get()) c->StopCameraDrag();
    });
}

void CameraInput::Start() {
    SubscribeToInput();
    if (Grabber* g = FindGrabber())
        g->onQuickPressed.Subscribe(*this, [this](Entity& entity) {
            if (focusEntityOnQuickPressed) LookAt(entity.transform().position(), kLookAtSeconds);
        });
    if (Engine::Application* app = Engine::Application::Current())
        app->onFocusChanged.Subscribe(*this, [this](bool focused) { OnApplicationFocus(focused); });
    // Resets both zoom values to the middle, so a zoom chosen by a caller has to be set after
    // Start has run.
    targetZoomValue = currentZoomValue = 0.5f;
}

void CameraInput::SubscribeToInput() {
    // Keeps the handlers from being added twice. The flag is set only once a service is found, so
    // a call that fails can be repeated.
    if (subscribed) return;
    InputController* service = Input();
    if (!service) {
        Engine::Log::Warning("The level camera found no input service: it only clamps and zooms to its target",
                             GetName());
        return;
    }
    subscribed = true;
    service->onGrabbed.Subscribe(*this, [this] { OnPressed(); });
    service->onReleased.Subscribe(*this, [this] { isDraggingCamera = false; });
    if (Engine::PlayerInput* player = service->PlayerInput()) {
        // Held weakly, so the controller does not keep the actions alive; ZoomStep locks them on
        // each use and skips one that is gone or was not found.
        zoomActionButtons = player->FindAction("CameraZoom");
        zoomActionScroll = player->FindAction("CameraZoom_Scroll");
    }
}

void CameraInput::OnDestroy() {
    lookAtTween.Kill();
    // If another controller has already taken over as the instance, its registration and its
    // stop-dragging hook must survive the destruction of this one.
    if (instance.Get() == this) {
        instance.Reset();
        LevelCamera::SetStopDragging({});
    }
}

// ---- state ----

Engine::Camera* CameraInput::Camera() const {
    if (Engine::Camera* c = camera.Get()) return c;
    camera = GetComponent<Engine::Camera>();
    return camera.Get();
}

Engine::Vec3 CameraInput::Position() const { return transform().position(); }

// Tries the cached reference, then the global services, then a search of the world. A miss is
// stored as empty, so the next call searches again.
InputController* CameraInput::Input() const {
    if (InputController* service = inputController.Get()) return service;
    InputController* found = nullptr;
    if (Global::IsReady()) found = Global::Get<InputController>();
    if (!found) found = Engine::FindObjectOfType<InputController>();
    inputController = found;
    return found;
}

Grabber* CameraInput::FindGrabber() {
    if (Grabber* g = grabber.Get()) return g;
    grabber = Grabber::Instance();
    return grabber.Get();
}

bool CameraInput::IsCarrying() {
    const Grabber* g = FindGrabber();
    return g && g->IsGrabbing();
}

float CameraInput::CursorSpeedSetting() const {
    // Without the settings service (tools, tests) the fresh-install speed applies.
    if (!Global::IsReady()) return 1;
    const auto* preferences = Global::Get<Settings::PlayerPreferences>();
    return preferences ? preferences->CurrentCursorSpeedValue() : 1.0f;
}

float CameraInput::orthographicSizeRate() const {
    const Engine::Camera* c = Camera();
    // Equal limits would divide by zero. With limits 1 and 6 a size of 3.5 gives 2.5 / 5 = 0.5.
    // This is the blend after the curve, so it equals the zoom value only where the curve is the
    // straight line.
    if (!c || maxOrthographicSize == minOrthographicSize) return 0;
    return (c->orthographicSize() - minOrthographicSize) / (maxOrthographicSize - minOrthographicSize);
}

float CameraInput::SizeAtZoom(float zoomValue) const {
    // Clamping the blend keeps a curve that overshoots from pushing the size past either limit.
    // With the straight line and limits 1 and 6, zoom 0.5 gives 1 + 0.5 * 5 = 3.5.
    const float blend = Engine::Clamp01(zoomAnimationCurve.Evaluate(zoomValue));
    return minOrthographicSize + blend * (maxOrthographicSize - minOrthographicSize);
}

// ---- operations ----

void CameraInput::SetGameplayBounds(const Engine::Bounds& bounds) {
    Engine::Vec2 margins;
    if (const ZoneController* zones = ZoneController::Intance())
        if (const ZoneTag* zone = zones->CurrentZone()) margins = zone->CameraMargins();
    const Engine::Camera* c = Camera();
    const float aspect = c ? c->aspect() : 1.0f;
    worldBounds = CameraBounds::Widen(bounds, margins);
    // The previous result is fed back in, so the limit narrows from call to call: once 6 has
    // become 4, a later and larger box leaves it at 4.
    maxOrthographicSize = CameraBounds::FarthestSize(maxOrthographicSize, minOrthographicSize, worldBounds, aspect);
    areBoundsSetup = true;
}

// Inverts SizeAtZoom by sampling, since the curve can have any shape. With the straight line and
// limits 1 to 6, size 3 needs at least 2.9: step 3 gives 2.5, step 4 gives 3.0, so zoom 0.4 is
// chosen. The limits are read now, so call it after SetGameplayBounds has settled the farthest
// size.
void CameraInput::SetTargetOrthographicSize(float size, bool applyToCurrent) {
    float chosen = 1;
    // Sampled in tenths from 0 up to 0.9; counted in steps so the samples are exact.
    for (int step = 0; step < 10; ++step) {
        const float t = static_cast<float>(step) * 0.1f;
        if (SizeAtZoom(t) >= size - 0.1f) {
            chosen = t;
            break;
        }
    }
    SetZoom01Value(Engine::Clamp01(chosen), applyToCurrent);
}

// Changes only the stored values; the camera's size follows in the next ZoomStep. The value is not
// clamped here and must lie in 0 to 1, because an eased zoom is held to that range and could not
// reach a target outside it.
void CameraInput::SetZoom01Value(float value, bool applyToCurrent) {
    targetZoomValue = value;
    if (applyToCurrent) currentZoomValue = value;
}

void CameraInput::LookAt(Engine::Vec3 position, float duration) {
    // An earlier glide is stopped first, so that two tweens do not pull the transform to different
    // points.
    lookAtTween.Kill();
    lookAtTween = Engine::Tween::Move(transform(), {position.x, position.y, transform().position().z}, duration);
}

void CameraInput::OnApplicationFocus(bool focused) {
    isDraggingCamera = false;
    if (!focused) return;
    // While disabled, OnPressed refuses to start a drag. The pause lasts the current frame's time
    // plus 0.1 seconds, about 0.117 at 60 frames per second.
    SetEnabled(false);
    const Engine::Ref<CameraInput> self(this);
    Engine::Scheduler::DelayedCall(
        Engine::Time::deltaTime() + kFocusResumeDelay,
        [self] {
            if (CameraInput* c = self.Get()) c->SetEnabled(true);
        },
        this);
}

// ---- drag start ----

void CameraInput::OnPressed() {
    InputController* service = Input();
    if (!service || !service->IsUsingTouch() || !service->IsActive() || service->IsCursorOverUI()) return;
    // A finger that holds an entity moves that entity, and two fingers are a pinch, so neither may
    // pan the camera.
    if (IsCarrying() || !isActiveAndEnabled() || TouchCount() > 1) return;
    StartRoutine(StartDragAfterAFrame());
}

Engine::Routine CameraInput::StartDragAfterAFrame() {
    co_await Engine::NextFrame{};
    // Waiting a frame gives the second finger of a pinch time to land and a blocking element time
    // to notice its touch, so both are checked here, after the wait.
    if (TouchCount() > 1 || BlockGrabberUIElement::IsAnyBeingTouched()) co_return;
    isDraggingCamera = true;
    // The cursor is updated before the anchor is read, so that the anchor is the world point under
    // the finger now. DragStep keeps that point under it.
    if (InputController* service = Input()) service->UpdateCursor();
    cursorPositionOnDragStarted = CursorWorldPoint();
}

Engine::Vec2 CameraInput::CursorWorldPoint() const {
    const Engine::Camera* c = Camera();
    const InputController* service = Input();
    if (!c || !service) return {};
    return c->ScreenToWorldPoint({service->CursorPosition(), 0}).xy();
}

void CameraInput::MoveBy(Engine::Vec2 delta) {
    if (delta == Engine::Vec2{}) return;
    const Engine::Vec3 here = transform().position();
    transform().SetPosition({here.x + delta.x, here.y + delta.y, here.z});
}

// ---- late pass ----

void CameraInput::LateUpdate() {
    if (InputController* service = Input()) {
        const bool touch = service->IsUsingTouch();
        // Also covers a quick tap: if the release arrives while StartDragAfterAFrame is still
        // waiting, onReleased clears the flag too early and the routine sets it again afterwards.
        if (isDraggingCamera && !service->IsActuallyPressing()) isDraggingCamera = false;
        // A touch pan needs exactly one finger; a second one turns the gesture into a pinch.
        if (touch && isDraggingCamera && (TouchCount() > 1 || TouchCount() == 0)) isDraggingCamera = false;

        if (!DEV_LockMovement) {
            // One kind of movement runs per frame. A touch that is not panning goes to EdgeStep,
            // which scrolls only while something is carried or a window is dragged; without touch
            // the movement action takes precedence over the screen edges.
            if (touch && isDraggingCamera && !IsCarrying())
                DragStep();
            else if (touch)
                EdgeStep();
            else if (service->CameraMovementVector() != Engine::Vec2{})
                MovementStep();
            else
                EdgeStep();
            ZoomStep();
        }
    }
    // Runs even without an input service, because a LookAt glide can move the camera as well.
    Clamp();
    RefreshScreenAnchored();
}

void CameraInput::DragStep() {
    const InputController* service = Input();
    if (!service || !service->IsActive() || IsCarrying()) return;
    const Engine::Vec2 under = CursorWorldPoint();
    const Engine::Vec3 here = transform().position();
    // under - here is the finger's offset from the view centre, which does not change as the
    // camera moves. With the anchor at x 5, the camera at 2 and the finger over 6, the offset is
    // 4, so the camera goes to 1 and the finger is over 5 again. Working from the fixed anchor
    // keeps errors from adding up.
    const Engine::Vec2 to = cursorPositionOnDragStarted - (under - here.xy());
    if (to != here.xy()) transform().SetPosition({to, here.z});
}

void CameraInput::MovementStep() {
    const InputController* service = Input();
    const Engine::Camera* c = Camera();
    if (!service || !c || !service->IsActive()) return;
    const Engine::Vec2 vector = service->CameraMovementVector();
    const float length = vector.Magnitude();
    // Only the direction of the input counts, so a half-tilted stick moves as fast as a full one.
    // The length test avoids dividing by nearly zero.
    const Engine::Vec2 direction = length <= 0.00001f ? Engine::Vec2{} : vector / length;
    // Scaling by the current size keeps the pace on screen the same at any zoom: at size 3 of 6
    // the camera covers half the world distance per second.
    MoveBy(direction * pressButtonMovementSpeed * (c->orthographicSize() / maxOrthographicSize) *
           Engine::Time::deltaTime());
}

void CameraInput::EdgeStep() {
    const InputController* service = Input();
    const Engine::Camera* c = Camera();
    if (!service || !c || !service->IsActive()) return;
    const bool touch = service->IsUsingTouch();
    if (touch && !IsCarrying() && !DraggableWindow::IsAnyBeingGrabbed()) {
        // Only this step hides under the movement key, so the heads-up display is back and the
        // next edge scroll starts from "not moving".
        if (movedLastFrame) ShowHud(kMovementHideKey);
        movedLastFrame = false;
        return;
    }
    if (service->IsCursorOverUI()) return;

    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    // Both axes use the larger side, so the band is equally thick on each edge: at 1920 by 1080 it
    // is 57.6 pixels with a mouse and 96 with touch.
    const float band =
        (touch ? borderCameraMovementMarginTouchPercentage : borderCameraMovementMarginPercentage) * std::max(width, height);
    const Engine::Vec2 cursor = service->CursorPosition();
    Engine::Vec2 direction;
    // A cursor beyond the window's edge still counts as inside the band, so pushing past the
    // border keeps scrolling.
    if (cursor.x <= band)
        direction.x = -1;
    else if (cursor.x >= width - band)
        direction.x = 1;
    if (cursor.y <= band)
        direction.y = -1;
    else if (cursor.y >= height - band)
        direction.y = 1;

    const bool moving = direction != Engine::Vec2{};
    // Not normalised: a corner scrolls both ways at full speed.
    if (moving)
        MoveBy(direction * borderCameraMovementSpeed * (c->orthographicSize() / maxOrthographicSize) *
               Engine::Time::deltaTime());
    // The canvases are hidden or shown only when the state flips, not on each frame of a scroll.
    if (moving != movedLastFrame) {
        if (moving)
            HideHud(kMovementHideKey);
        else
            ShowHud(kMovementHideKey);
        movedLastFrame = moving;
    }
}

void CameraInput::ZoomStep() {
    InputController* service = Input();
    Engine::Camera* c = Camera();
    if (!service || !c || !service->IsActive()) return;
    const bool touch = service->IsUsingTouch();
    const bool carrying = IsCarrying();
    const bool overUi = service->IsCursorOverUI();
    const auto speed = [this] {
        // With the default speeds, a cursor speed setting of 0.5 gives 0.0001 + 0.0009 * 0.5 =
        // 0.00055 per frame.
        return minZoomSpeed + (maxZoomSpeed - minZoomSpeed) * Engine::Clamp01(CursorSpeedSetting());
    };

    // A positive reading lowers the zoom value, which brings the view closer.
    if (const auto buttons = zoomActionButtons.lock(); buttons && buttons->IsPressed() && !touch && !overUi && !carrying)
        targetZoomValue = Engine::Clamp01(targetZoomValue - speed() * buttons->ReadFloat());

    if (const auto scroll = zoomActionScroll.lock(); scroll && scroll->IsPressed() &&
                                                    service->CurrentControlScheme() == ControlScheme::MouseKeyboard &&
                                                    !overUi && !carrying && !touch) {
        // The sign is flipped so that a positive wheel reading zooms in. Wheel readings differ in
        // size between devices, so anything beyond 0.01 counts as one full step: 120 becomes -120
        // and then -1.
        float v = -scroll->ReadFloat();
        if (v > 0.01f)
            v = 1;
        else if (v < -0.01f)
            v = -1;
        targetZoomValue = Engine::Clamp01(targetZoomValue + speed() * v);
    }

    if (touch && !carrying) {
        // Taken every frame, so a pinch made while carrying or over the UI is dropped, not saved up.
        TouchZoomCameraController* pinch = touchZoom.Get();
        const float delta = pinch ? pinch->ConsumeDeltaChanges() : 0.0f;
        if (!overUi && TouchCount() == 2) targetZoomValue = Engine::Clamp01(targetZoomValue + delta);
    }

    // Easing closes only a part of the gap each frame and might never arrive. The snap makes the
    // two values exactly equal, which the comparison for zooming below relies on.
    if (std::abs(targetZoomValue - currentZoomValue) <= kZoomSnapDistance) {
        currentZoomValue = targetZoomValue;
    } else {
        // At 60 frames per second this closes 6 / 60 = 0.1 of the gap per frame, or about 0.13
        // with touch. The clamp makes a very long frame land on the target instead of overshooting
        // it.
        const float fraction = Engine::Clamp01((touch ? kTouchZoomApproach : kZoomApproach) * Engine::Time::deltaTime());
        currentZoomValue = Engine::Clamp01(Engine::Lerp(currentZoomValue, targetZoomValue, fraction));
    }
    c->SetOrthographicSize(SizeAtZoom(currentZoomValue));

    const bool zooming = currentZoomValue != targetZoomValue;
    if (zooming != zoomedLastFrame) {
        if (zooming)
            HideHud(kZoomHideKey);
        else
            ShowHud(kZoomHideKey);
        zoomedLastFrame = zooming;
    }
}

void CameraInput::Clamp() {
    Engine::Camera* c = Camera();
    if (!areBoundsSetup || !c) return;
    const float aspect = c->aspect();
    // The aspect is read afresh each time, so a resized window can lower the fitting size below
    // the limit found in SetGameplayBounds. The size must be settled before the allowed centres
    // are computed from it.
    const float size = CameraBounds::ClampSize(c->orthographicSize(), minOrthographicSize, worldBounds, aspect);
    if (size != c->orthographicSize()) c->SetOrthographicSize(size);
    cameraBounds = CameraBounds::AllowedCentres(worldBounds, size, aspect);
    const Engine::Vec3 here = transform().position();
    const Engine::Vec3 clamped = CameraBounds::ClampPosition(here, cameraBounds);
    // This also holds a running LookAt glide at the border when its target lies outside the
    // allowed centres.
    if (clamped != here) transform().SetPosition(clamped);
}

void CameraInput::RefreshScreenAnchored() {
    if (MainCharacterController* main = MainCharacterController::Instance()) main->RefreshPosition();
    if (TazmiraController* guide = TazmiraController::Instance()) guide->RefreshPosition();
    if (MentorController* mentor = MentorController::Instance()) mentor->RefreshPosition();
    onViewSettled().Invoke();
}

void RegisterCameraAssetKinds() { Engine::Assets::RegisterKind<CameraZoomCurve>(); }

}  // namespace Game

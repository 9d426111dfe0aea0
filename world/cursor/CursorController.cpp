/*
 * Converts the input service's screen pointer to a world point and keeps it in the object's
 * transform, which Position reads back. Move writes the unclamped point and Clamp then corrects
 * whatever the transform holds, so UpdateProcess runs them in that order; the other way round, a
 * new point outside the view would stay there until the next pass. Without a main camera, both
 * leave the position as it is.
 */
#include "world/cursor/CursorController.h"

#include <algorithm>

#include "core/input/InputController.h"
#include "core/startup/Global.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"

namespace Game {

namespace {
// Clamps into [lo, hi]; a margin wider than half the view leaves no room, and the cursor then
// keeps to the middle of the view on that axis.
float ClampAxis(float value, float lo, float hi) {
    // For a view from 0 to 10 and a margin of 6, lo is 6 and hi is 4, so the result is 5. The test
    // has to come first because std::clamp is undefined when lo exceeds hi.
    if (lo > hi) return 0.5f * (lo + hi);
    return std::clamp(value, lo, hi);
}
}  // namespace

InputController* CursorController::Input() {
    if (!input) {
        InputController* service = Global::IsReady() ? Global::Get<InputController>() : nullptr;
        input = service ? service : Engine::FindObjectOfType<InputController>(true);
    }
    return input.Get();
}

void CursorController::Move() {
    const InputController* service = Input();
    if (!service) return;
    const bool moved = service->CameraMovementVector() != Engine::Vec2{} || service->CursorDelta() != Engine::Vec2{};
    if (!service->IsUsingTouch() && !moved) return;
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return;
    const Engine::Vec2 pointer = service->CursorPosition();
    SetPosition(camera->ScreenToWorldPoint({pointer.x, pointer.y, 0}).xy());
}

void CursorController::Clamp() {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return;
    const Engine::Vec3 low = camera->ViewportToWorldPoint({0, 0, 0});
    const Engine::Vec3 high = camera->ViewportToWorldPoint({1, 1, 0});
    // Without bounds the margin is zero and the cursor may reach the very edge. The centre of the
    // bounds plays no part.
    const Engine::Vec2 margin = hasClampBounds ? clampBounds.extents.xy() : Engine::Vec2{};
    const Engine::Vec2 at = Position();
    SetPosition({ClampAxis(at.x, low.x + margin.x, high.x - margin.x),
                 ClampAxis(at.y, low.y + margin.y, high.y - margin.y)});
}

void CursorController::SetPosition(Engine::Vec2 point) { transform().SetPosition({point, 0}); }

void CursorController::ToCenteredPosition() {
    if (const Engine::Camera* camera = Engine::Camera::Main())
        SetPosition(camera->ViewportToWorldPoint({0.5f, 0.5f, 0}).xy());
}

void CursorController::SetClampBounds(const Engine::Bounds& box) {
    clampBounds = box;
    hasClampBounds = true;
}

void CursorController::UpdateProcess() {
    Move();
    Clamp();
}

Engine::Vec2 CursorController::Position() const { return transform().position().xy(); }

}  // namespace Game

/*
 * Moves a target object with the pointer and keeps a shared list of the windows now held. A press
 * stores the offset between target and pointer in world space, drag events apply it, and release
 * or disabling ends the hold. Both endings go through Leave, so the flag and the shared list are
 * cleared together.
 */
#include "world/ui/DraggableWindow.h"

#include <algorithm>

#include "core/audio/Audios.h"
#include "core/input/InputController.h"
#include "core/startup/Global.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "world/grabbing/LevelCamera.h"

namespace Game {

namespace {
InputController* FindInput() {
    // The registered controller is preferred; the search through the world's objects covers the
    // case where the globals are not ready or hold none.
    if (Global::IsReady())
        if (auto* input = Global::Get<InputController>()) return input;
    return Engine::FindObjectOfType<InputController>();
}
}  // namespace

std::vector<Engine::ObjectId>& DraggableWindow::draggedWindows() {
    static std::vector<Engine::ObjectId> set;
    return set;
}

bool DraggableWindow::IsAnyBeingGrabbed() {
    // Ids of dead windows are dropped before the answer, so a window destroyed while held cannot
    // count as grabbed from then on.
    std::erase_if(draggedWindows(), [](Engine::ObjectId id) { return !Engine::IsAlive(id); });
    return !draggedWindows().empty();
}

void DraggableWindow::Start() { cam = LevelCamera::Find(); }

Engine::Camera* DraggableWindow::Camera() {
    // Looked up again whenever the reference is empty, for instance when no level camera existed
    // yet at Start.
    if (!cam) cam = LevelCamera::Find();
    return cam.Get();
}

Engine::Vec2 DraggableWindow::PointerWorld(Engine::Vec2 screen) {
    Engine::Camera* camera = Camera();
    if (!camera) return screen;
    return camera->ScreenToWorldPoint({screen.x, screen.y, kPointerDepth}).xy();
}

void DraggableWindow::OnPointerDown(Engine::PointerEventData& data) {
    isGrabbing = true;
    if (InputController* input = FindInput()) input->UpdateCursor();
    startGrabPosition = PointerWorld(data.position);
    // A target at (5, 3) pressed at (4, 1) gets the offset (1, 2); dragging the pointer to (6, 1)
    // then puts it at (7, 3). Without the offset the target would jump to the pointer.
    if (Engine::GameObject* t = target.Get()) offset = t->transform().position().xy() - startGrabPosition;
    LevelCamera::StopDragging();
    Audio::Audios::Play(Audio::Audios::UI_Grab);
    auto& set = draggedWindows();
    if (std::find(set.begin(), set.end(), GetId()) == set.end()) set.push_back(GetId());
}

void DraggableWindow::OnDrag(Engine::PointerEventData& data) {
    if (!isGrabbing) return;
    // Repeated on every drag event, so a camera drag that begins after the press is ended as well.
    LevelCamera::StopDragging();
    Engine::GameObject* t = target.Get();
    if (!t) return;
    const Engine::Vec2 at = PointerWorld(data.position) + offset;
    // Only x and y follow the pointer; the depth is read back and kept.
    const Engine::Vec3 current = t->transform().position();
    t->transform().SetPosition({at.x, at.y, current.z});
}

void DraggableWindow::OnPointerUp(Engine::PointerEventData&) {
    isGrabbing = false;
    Audio::Audios::Play(Audio::Audios::UI_Release);
    Leave();
}

void DraggableWindow::OnDisable() {
    // Dropped by its window going away: no sound, but no flag left behind either.
    isGrabbing = false;
    Leave();
}

void DraggableWindow::Leave() { std::erase(draggedWindows(), GetId()); }

void DraggableWindow::OnPointerEnter(Engine::PointerEventData&) { RegisterWithCursor(*this); }
void DraggableWindow::OnPointerExit(Engine::PointerEventData&) { UnregisterFromCursor(*this); }

}  // namespace Game

#include "world/characters/MentorController.h"

#include "engine/render/Camera.h"
#include "world/characters/CharacterWindowHooks.h"

namespace Game {

void MentorController::Awake() {
    instance = this;
    CharacterWindowHooks::Install();
}

// Sized once at the start, so a scene without the level camera shows the figure at its size.
void MentorController::Start() { RefreshPosition(); }

void MentorController::ScaleTo(float to) {
    scaleTween.Kill(false);
    scaleTween = Engine::Tween::Scale(transform(), Engine::Vec3{to, to, to}, kScaleSeconds);
}

void MentorController::Show() { ScaleTo(1); }
void MentorController::Hide() { ScaleTo(0); }

void MentorController::SetPosition(Engine::Vec3 point) {
    transform().SetPosition({point.x, point.y, transform().position().z});
}

void MentorController::RefreshPosition() {
    Engine::GameObject* figure = target.Get();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!figure || !camera) return;
    const float size = scale * camera->orthographicSize();
    figure->transform().SetLocalScale({size, size, size});
}

}  // namespace Game

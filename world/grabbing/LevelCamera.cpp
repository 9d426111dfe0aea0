/*
 * Each call looks up the scene's main camera afresh, so a change of camera needs no notice here.
 */
#include "world/grabbing/LevelCamera.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"

namespace Game {

Engine::Camera* LevelCamera::Find() { return Engine::Camera::Main(); }

Engine::Vec3 LevelCamera::Position() {
    const Engine::Camera* camera = Find();
    return camera ? camera->transform().position() : Engine::Vec3{};
}

float LevelCamera::OrthographicSize() {
    const Engine::Camera* camera = Find();
    // Zero stands for no camera, so check it before dividing.
    return camera ? camera->orthographicSize() : 0.0f;
}

}  // namespace Game

#pragma once
// Builds the snap camera's interface in code: a camera-space canvas of the main camera, the
// camera object on it (frame, shutter and cancel buttons, and the photo card), closed; and the
// heads-up button that opens it.
#include "engine/object/GameObject.h"

namespace Game::PhotoSets {

class BaseSnapCamera;

class SnapCameraTemplates {
public:
    // Frame size on the 1920 x 1080 reference canvas.
    static constexpr float kFrameWidth = 760, kFrameHeight = 560;
    static constexpr int kCanvasSortingOrder = 40;

    // The camera object (inactive, built with T on it) with its canvas; the camera's parts are
    // set on the component.
    template <class T>
    static T* BuildCamera(const char* name) {
        Engine::GameObject* go = BuildCameraObject(name);
        auto* camera = go->AddComponent<T>();
        Wire(*camera);
        go->SetActive(false);
        return camera;
    }
    // The heads-up button that opens the camera.
    static Engine::GameObject* BuildOpenButton(Engine::GameObject& hud, BaseSnapCamera& camera);

private:
    static Engine::GameObject* BuildCameraObject(const char* name);
    static void Wire(BaseSnapCamera& camera);
};

}  // namespace Game::PhotoSets

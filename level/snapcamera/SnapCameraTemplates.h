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

        // The camera object with its canvas and T on it, closed; the camera's parts are set on the
    // component.
    template <class T>
    static T* BuildCamera(const char* name) {
        const Parts parts = BuildCameraObject(name);
        auto* camera = parts.camera->AddComponent<T>();
        Wire(*camera, parts);
        return camera;
    }
    // The heads-up button that opens the camera.
    static Engine::GameObject* BuildOpenButton(Engine::GameObject& hud, BaseSnapCamera& camera);

private:
    struct Parts {
        Engine::GameObject* camera = nullptr;  // inactive: the camera wakes at its first opening
        Engine::GameObject* frame = nullptr;
        Engine::GameObject* shutter = nullptr;
        Engine::GameObject* cancel = nullptr;
        Engine::GameObject* photo = nullptr;  // the card; its holder scales it
    };
    static Parts BuildCameraObject(const char* name);
    static void Wire(BaseSnapCamera& camera, const Parts& parts);
};

}  // namespace Game::PhotoSets

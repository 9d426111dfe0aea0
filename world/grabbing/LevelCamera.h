#pragma once
// The level's camera as the grabber and the draggable windows see it: the scene's main
// camera. The level camera controller, when the scene has one, installs how to stop a drag it
// is starting; without one the camera only moves when something moves it.
#include <functional>

#include "engine/base/Math.h"

namespace Engine {
class Camera;
}

namespace Game {

class LevelCamera {
public:
    // Null when the scene has no main camera.
    static Engine::Camera* Find();
    static Engine::Vec3 Position();
    static float OrthographicSize();

    // Ends a camera drag that was starting (a window being dragged took the pointer).
    static void StopDragging() {
        if (stopDragging()) stopDragging()();
    }
    static void SetStopDragging(std::function<void()> hook) { stopDragging() = std::move(hook); }

private:
    static std::function<void()>& stopDragging() {
        static std::function<void()> hook;
        return hook;
    }
};

}  // namespace Game

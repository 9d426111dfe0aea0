#pragma once
// The level editor's camera, restored when the level is opened in the editor again.
#include "engine/base/Math.h"
#include "engine/base/Reflect.h"

namespace Project::SavingSystem {

struct EditionData {
    float zoomValue = 0.5f;        // 0 (closest) to 1 (farthest), as the level camera takes it
    Engine::Vec2 cameraPosition;   // world x and y

    ENGINE_FIELDS(EditionData, zoomValue, cameraPosition)
};

}  // namespace Project::SavingSystem

#pragma once
// The level scene ("Game_Loader"). Until levels are read from their files it lays out a
// fixed arrangement of items from a data file ("data/LoaderLayout/<name>.json") on a meadow,
// frames them with the main camera and switches grabbing on, so the items can be tapped,
// carried and stacked.
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Reflect.h"
#include "engine/object/Component.h"
#include "world/entities/EntityData.h"

namespace Engine {
class Scene;
}

namespace App {

// An arrangement of items as saved item records (children stand in their parent's areas),
// with where the camera looks and how much it shows.
struct LoaderLayout {
    static constexpr const char* kAssetKind = "LoaderLayout";

    Engine::Vec2 cameraPosition;
    float cameraSize = 4;  // orthographic size
    std::vector<Game::EntityData> entities;

    ENGINE_FIELDS(LoaderLayout, cameraPosition, cameraSize, entities)
};

// Lays the items out when the scene starts, then announces that the level is ready.
class LoaderLayoutPlacer : public Engine::Component {
public:
    std::string layoutName = "Forest";

    void Start() override;
    // The items made (top-level ones), or nothing for a missing layout (logged).
    int Place();
};

void BuildGameLoader(Engine::Scene& scene);

}  // namespace App

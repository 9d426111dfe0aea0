#pragma once
// The level scene ("Game_Loader"). Until levels are read from their files it lays out a
// fixed arrangement of items from a data file ("data/ItemLayout/<name>.json") on a meadow,
// frames them with the main camera and switches grabbing on, so the items can be tapped,
// carried and stacked.
#include <string>

#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace Engine {
class Scene;
}

namespace App {

// Where the scene's camera looks and how much of the layout it shows (orthographic size).
inline constexpr Engine::Vec2 kGameLoaderCameraPosition{0, 2.2f};
inline constexpr float kGameLoaderCameraSize = 3.9f;

// Lays the items out when the scene starts, then announces that the level is ready.
class LoaderLayoutPlacer : public Engine::Component {
public:
    std::string layoutName = "ForestPlay";

    void Start() override;
    // The items made (top-level ones), or nothing for a missing layout (logged).
    int Place();
};

void BuildGameLoader(Engine::Scene& scene);

}  // namespace App

#pragma once
// The level scene ("Game_Loader"). Its level loader builds the level chosen in a menu; with no
// level chosen it lays out a fixed arrangement of items from a data file
// ("data/ItemLayout/<name>.json") in the forest zone, frames them with the main camera under the day cycle, with the three characters and
// the world cursor, and switches grabbing on, so the items can be tapped, carried and stacked.
#include <string>

#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace Engine {
class Scene;
}

namespace Game {
class ZoneController;
}

namespace App {

// Where the scene's camera looks and how much of the layout it shows (orthographic size): the
// whole layout, a little right of the middle, so that the main character at the bottom right
// and the guide at the top left stand beside the items rather than over them.
inline constexpr Engine::Vec2 kGameLoaderCameraPosition{0.7f, 1.9f};
inline constexpr float kGameLoaderCameraSize = 4.6f;

// Lays the items out when the scene starts, unless the loader builds a chosen level, then
// announces that the level is ready.
class LoaderLayoutPlacer : public Engine::Component {
public:
    std::string layoutName = "ForestPlay";

    void Start() override;
    // The items made (top-level ones), or nothing for a missing layout (logged).
    int Place();
};

// The level's zone controller with the backdrop of the zone whose guid is zoneId (an unknown
// or empty id puts up the default zone, the forest).
Game::ZoneController* LoadZone(const std::string& zoneId);

void BuildGameLoader(Engine::Scene& scene);

}  // namespace App

#pragma once
// The level scene ("Game_Loader"). Its level loader builds the level chosen in the level
// configuration (a menu's choice, or --level at start-up) in the level's zone, and frames it
// with the main camera under the day cycle, with the three characters, the world cursor and
// the grab toggle; grabbing switches on once the level is built. With nothing chosen the scene
// stays empty: no zone, no items.
namespace Engine {
class Scene;
}

namespace App {

void BuildGameLoader(Engine::Scene& scene);

}  // namespace App

#pragma once
#include "engine/object/Scene.h"

namespace App {

// The level scene: the item registry and the forest items of the pack's layout, rebuilt from
// their records, under a camera over the grass.
void BuildGameLoader(Engine::Scene& scene);

}  // namespace App

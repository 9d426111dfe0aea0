#pragma once
// The settings panel: music volume, effects volume and cursor speed, each a labelled slider
// bound to its setting (changes are heard at once and kept in the preferences file).
#include "engine/object/Transform.h"

namespace App {

// Builds the panel "SettingsView" centred in parent (a rectangle on a canvas), 1300 x 620
// canvas units.
void BuildSettingsView(Engine::Transform& parent);

}  // namespace App

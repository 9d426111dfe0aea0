#pragma once

namespace App {

// Registers the templates "Global" (the persistent services) and "Gameplay" (the level-scene
// support object).
void RegisterGlobalTemplates();

}  // namespace App

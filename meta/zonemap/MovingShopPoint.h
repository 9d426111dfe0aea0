#pragma once
// Where the moving shop building stands in a zone of the map.
#include "engine/object/Component.h"

namespace Game::UI::MainMenu {

class MovingShopPoint : public Engine::Component {};

}  // namespace Game::UI::MainMenu

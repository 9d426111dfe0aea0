#pragma once
// Put on a dropdown's list: each time the list becomes active, the first canvas on it or below
// gives up its own sorting and takes its parent canvas's layer and order, so the open list
// sorts with the panel it belongs to instead of above every other canvas.
#include "engine/object/Component.h"

namespace Game::Scripts::Utils {

class DropdownCanvasSortingFix : public Engine::Component {
public:
    void OnEnable() override;
};

}  // namespace Game::Scripts::Utils

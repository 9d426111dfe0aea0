#pragma once
// The lock badge of a story-map marker: a padlock with the number of objectives the level
// still asks for.
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/ui/Text.h"

namespace Game::UI::MainMenu {

class LockImageObjectWithLabel : public Engine::Component {
public:
    Engine::Ref<Engine::Text> label;

    // The label shows amount as a decimal number.
    void SetAmount(int amount);
};

}  // namespace Game::UI::MainMenu

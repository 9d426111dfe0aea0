/*
 * Writes a number into the badge's label and does nothing while no label is set.
 */
#include "level/objectives/LockImageObjectWithLabel.h"

#include <string>

namespace Game::UI::MainMenu {

void LockImageObjectWithLabel::SetAmount(int amount) {
    if (Engine::Text* text = label.Get()) text->SetText(std::to_string(amount));
}

}  // namespace Game::UI::MainMenu

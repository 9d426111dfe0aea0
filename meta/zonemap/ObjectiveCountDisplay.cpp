/*
 * On enabling, the completed-objective count is written to the label, or 0 when no objectives
 * controller is found; it is not updated while the label stays enabled.
 */
#include "meta/zonemap/ObjectiveCountDisplay.h"

#include <string>

#include "engine/object/GameObject.h"
#include "level/objectives/LevelObjectivesController.h"

namespace Game::UI::MainMenu {

void ObjectiveCountDisplay::OnEnable() {
    if (!label) label = GetComponent<Engine::Text>();
    Engine::Text* text = label.Get();
    if (!text) return;
    const auto* objectives = LevelObjectives::LevelObjectivesController::Find();
    text->SetText(std::to_string(objectives ? objectives->CalculateAmountOfCompletedObjectives() : 0));
}

}  // namespace Game::UI::MainMenu

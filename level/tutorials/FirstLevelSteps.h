#pragma once
// The steps the first story level teaches with, as tutorial steps under one holder on the
// play scene's HUD: the list of hidden objects, lifting items to look below, copying a snap,
// and the fairies. Each keeps its completion in the save data under "tutorial_" + its name;
// the level's triggers ask them to show.
#include <vector>

#include "core/tutorial/TutorialPopUpController.h"
#include "engine/object/GameObject.h"

namespace Game::Tutorials {

struct FirstLevelSteps {
    static constexpr const char* kHolderName = "FirstLevelTutorial";
    static constexpr const char* kCategory = "Narrative";

    // The holder (inactive) under the HUD, its steps in teaching order.
    static Engine::GameObject* Build(Engine::GameObject& hud, std::vector<TutorialPopUpController*>* steps = nullptr);
};

}  // namespace Game::Tutorials

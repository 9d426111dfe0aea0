#pragma once
// The main menu ("MainMenu_Landscape"): the game's backdrop and title, and the languages
// menu, a view with one button per offered language, opened by the "Languages" button.
namespace Engine {
class Scene;
}

namespace App {

// Scene builder for "MainMenu_Landscape".
void BuildMainMenu(Engine::Scene& scene);

}  // namespace App

#pragma once
// The day cycle of a scene that shows the world, made from the content pack: the clock (with
// the clock settings of the scene kind), the time-of-day controller, and the scene's light
// over the day from the light gradient.
#include <string_view>

namespace Engine {
class GameObject;
}

namespace Game {

class DayCycleSetup {
public:
    // Clock settings of the level scenes and of the main menu.
    static constexpr const char* kLevelClock = "Level";
    static constexpr const char* kMainMenuClock = "MainMenu";
    static constexpr const char* kLightGradient = "Default";

    // A "DayCycle" object with the clock and the controller, and below it the scene's light.
    // Missing settings are logged and the built-in values used.
    static Engine::GameObject& Create(std::string_view clockSettings = kLevelClock,
                                      std::string_view lightGradient = kLightGradient);
};

// Makes the data kinds of the day cycle known to the content checks.
void RegisterDayCycleAssetKinds();

}  // namespace Game

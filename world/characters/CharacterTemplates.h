#pragma once
// The character templates built by code from their data files, and the characters of a scene:
// their markers on a heads-up canvas and the three figures.
#include <string>
#include <vector>

#include "world/characters/CharacterTemplateData.h"

namespace Engine {
class GameObject;
}

namespace Game {

class CharacterTemplates {
public:
    static constexpr const char* kMainCharacter = "MainCharacter";
    static constexpr const char* kGuide = "Tazmira";
    static constexpr const char* kMentor = "Mentor";

    // Registers "Characters/<name>" for every character template file of the content pack.
    static void RegisterAll();
    // Builds the template on root from its data (shared by the registered builders and tests).
    static void Build(Engine::GameObject& root, const CharacterTemplateData& data);
    // The main character's marker at the bottom-right of hud (a root canvas), the guide's at
    // the upper left, and the three figures from their templates; the figures re-anchor
    // themselves when autoUpdate is set (scenes without the level camera).
    static void PlaceInScene(Engine::GameObject& hud, bool autoUpdate);
};

// Makes the character template kind known to the content checks.
void RegisterCharacterAssetKinds();

}  // namespace Game

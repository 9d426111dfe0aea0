#pragma once
// How a screen character or the mentor is made, as data ("data/CharacterTemplate/<name>.json"):
// which figure it is, its drawn parts (a small rig the animator moves), the controller its
// poses play on, and the area a tap reaches. The template registered for the resource path
// "Characters/<name>" is built from it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/base/Math.h"
#include "engine/base/Reflect.h"
#include "engine/data/Assets.h"

namespace Game {

// One drawn part. parent names another part (its path below the visuals, "body/head"), or is
// empty for a part right below the visuals; parents come before their children.
struct CharacterPartData {
    std::string name;
    std::string parent;
    std::string sprite;
    Engine::Vec2 position;  // local to the parent, in the figure's units
    float rotation = 0;
    Engine::Vec2 scale{1, 1};
    std::int32_t order = 0;
    Engine::Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 240;
    float alpha = 1;  // face variants and effects start hidden

    ENGINE_FIELDS(CharacterPartData, name, parent, sprite, position, rotation, scale, order, pivot, pixelsPerUnit, alpha)
};

struct CharacterTemplateData {
    static constexpr const char* kAssetKind = "CharacterTemplate";
    static constexpr const char* kResourcePrefix = "Characters/";

    // "MainCharacter", "Guide" or "Mentor".
    std::string figure;
    Engine::AssetRef<Engine::AnimatorController> animatorController;
    std::vector<CharacterPartData> visuals;
    // The tap area around the figure (characters only), in the figure's units.
    Engine::Vec2 tapAreaCenter;
    Engine::Vec2 tapAreaSize{1, 1};
    // What a tap makes the character say: a "Narrative" term, or empty for the sound alone.
    std::string dialogueKey;

    ENGINE_FIELDS(CharacterTemplateData, figure, animatorController, visuals, tapAreaCenter, tapAreaSize, dialogueKey)
};

}  // namespace Game

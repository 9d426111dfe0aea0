#pragma once
// The shining part of a lamp in an item template. The part itself is the item's light object
// (the lamp's switch shows or hides it); inside it the glow, a drawn sprite and a point light,
// shows only at evening and night. By day a lit lamp shows no glow and casts no light.
namespace Engine {
class GameObject;
}

namespace Game {

struct LampLightSettings;

class LampLight {
public:
    // The settings every lamp of the content pack casts its light with.
    static constexpr const char* kSettingsName = "Default";

    // Turns part into a light object and gives it its glow (hidden until the first time-of-day
    // notice after dark). Returns the glow object, where the part's sprite is to be drawn.
    static Engine::GameObject& MakeLightPart(Engine::GameObject& part);
    static Engine::GameObject& MakeLightPart(Engine::GameObject& part, const LampLightSettings& settings);
};

}  // namespace Game

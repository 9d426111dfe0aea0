#pragma once
// The burst of golden stars over a found hidden object: a pooled effect template that replays
// its burst each time the pool hands it out.
namespace Engine {
class GameObject;
}

namespace Game::Scripts::HiddenSystem {

class HiddenFoundEffect {
public:
    static constexpr const char* kResourcePath = "Vfx/HiddenFound";

    // Builds the template on root: the pooled-object component and its two particle children.
    static void BuildTemplate(Engine::GameObject& root);
};

}  // namespace Game::Scripts::HiddenSystem

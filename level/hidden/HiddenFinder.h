#pragma once
// Turns the grabber's quick taps and grab starts into finds while the level is played; the
// editor and the menus never find.
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"

namespace Game {
class Entity;
class Grabber;
}  // namespace Game

namespace Game::Scripts::HiddenSystem {

class HiddenFinder : public Engine::Component {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Find(Entity& entity);

    Engine::Ref<Grabber> grabber;
    std::uint64_t quickPressedId = 0;
    std::uint64_t grabbedId = 0;
};

}  // namespace Game::Scripts::HiddenSystem

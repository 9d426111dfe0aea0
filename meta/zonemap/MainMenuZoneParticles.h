#pragma once
// Particles that belong to some zones of the map (falling leaves, sea spray): the holder is
// shown exactly while one of them is shown.
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace Game {
struct ZoneTag;
}

namespace Game::UI::MainMenu {

class DisplayZonesController;

class MainMenuZoneParticles : public Engine::Component {
public:
    std::vector<const ZoneTag*> zones;
    Engine::Ref<DisplayZonesController> controller;
    Engine::Ref<Engine::GameObject> holder;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Apply(const ZoneTag* zone);

    std::uint64_t subscription = 0;
};

}  // namespace Game::UI::MainMenu
